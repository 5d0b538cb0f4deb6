#include "window/MainWindow.h"

#include <algorithm>

namespace peri::window {
namespace {

// The description is checked when it compiles: a row that names a missing parent,
// a name used twice, or a level page with no picture does not build.

constexpr int IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name.empty() || kControls[i].name == kForm.name ||
            IndexOf(kControls[i].name) != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(NamesAreUnique());

// A parent is the window or a row above; a row on a page has its level, and the
// children of a control on a page are on the same page.
constexpr bool ParentsComeFirst() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& control = kControls[i];
        if (control.parent == kForm.name) {
            if (control.level != 0) {
                return false;
            }
            continue;
        }
        const int parent = IndexOf(control.parent);
        if (parent < 0 || parent >= static_cast<int>(i)) {
            return false;
        }
        const Control& above = kControls[static_cast<std::size_t>(parent)];
        const bool onPage = above.kind == ControlKind::PageContainer;
        if (onPage ? control.level < 1 || control.level > kLevelCount
                   : control.level != above.level) {
            return false;
        }
    }
    return true;
}
static_assert(ParentsComeFirst());

constexpr bool EveryLevelHasOnePicture() {
    for (int level = 1; level <= kLevelCount; ++level) {
        int pictures = 0;
        for (const Control& control : kControls) {
            pictures += control.kind == ControlKind::Picture && control.level == level ? 1 : 0;
        }
        if (pictures != 1) {
            return false;
        }
    }
    return true;
}
static_assert(EveryLevelHasOnePicture());

// No two controls answer to the same access key.
constexpr bool AccessKeysAreUnique() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const char key = AccessKey(kControls[i].caption);
        for (std::size_t j = i + 1; key != 0 && j < kControls.size(); ++j) {
            if (AccessKey(kControls[j].caption) == key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(AccessKeysAreUnique());

const Control* ParentOf(const Control& control) { return FindControl(control.parent); }

// The children of `parent` (the window when null) in tab order, ties in layout
// order; each is followed by its own children.
void AppendFocusChain(const Control* parent, std::vector<const Control*>& chain) {
    const std::string_view parentName = parent == nullptr ? kForm.name : parent->name;
    std::vector<const Control*> children;
    for (const Control& control : kControls) {
        if (control.parent == parentName) {
            children.push_back(&control);
        }
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });
    for (const Control* child : children) {
        if (child->tabStop) {
            chain.push_back(child);
        }
        AppendFocusChain(child, chain);
    }
}

}  // namespace

std::string PlainCaption(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

Rect WindowRect(const Control& control) {
    Rect rect = control.rect;
    for (const Control* parent = ParentOf(control); parent != nullptr; parent = ParentOf(*parent)) {
        rect.left += parent->rect.left;
        rect.top += parent->rect.top;
    }
    return rect;
}

const Font& EffectiveFont(const Control& control) {
    for (const Control* row = &control; row != nullptr; row = ParentOf(*row)) {
        if (row->font != nullptr) {
            return *row->font;
        }
    }
    return *kForm.font;
}

std::vector<const Control*> FocusChain() {
    std::vector<const Control*> chain;
    AppendFocusChain(nullptr, chain);
    return chain;
}

}  // namespace peri::window
