#include "ui/KeyboardModeAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "core/TableGrid.h"
#include "window/CellCursor.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Where the cursor of one picture stands, kept beside the picture (its child), and
// what of it a reader has been told. Focus events on the cell wait for the event
// loop, so that the cell's come after Qt's own for the picture as it gains the focus,
// and so that a move and a change of the focus together report the cell once.
class CellCursorState : public QObject {
public:
    explicit CellCursorState(QWidget* picture) : QObject(picture), picture_(picture) {
        setObjectName(QStringLiteral("CellCursorState"));
        picture->installEventFilter(this);
    }

    static CellCursorState* Of(const QWidget* picture) {
        return picture->findChild<CellCursorState*>(QString(), Qt::FindDirectChildrenOnly);
    }

    int level = 0;
    int element = 0;  // none until the controller first shows the cursor
    QString name;

    QString NameOf(int cell) const {
        if (cell == element) {
            return name;
        }
        return Text(peri::window::DescribeCell(peri::CellOfElement(cell), level));
    }

    void ReportSoon() {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { Report(); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == picture_) {
            if (event->type() == QEvent::FocusIn) {
                ReportSoon();
            } else if (event->type() == QEvent::FocusOut) {
                reportedElement_ = 0;
            }
        }
        return false;
    }

private:
    void Report();

    QWidget* picture_;
    bool pending_ = false;
    int reportedElement_ = 0;
    QString reportedName_;
};

class PictureInterface;

// One cell of a picture: a table cell named by what the picture shows in it.
class CellInterface : public QAccessibleInterface {
public:
    CellInterface(QWidget* picture, int element) : picture_(picture), element_(element) {}

    bool isValid() const override { return picture_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return picture_ != nullptr ? picture_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(picture_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        const CellCursorState* state = picture_ != nullptr ? CellCursorState::Of(picture_) : nullptr;
        if (kind != QAccessible::Name || state == nullptr) {
            return {};
        }
        return state->NameOf(element_);
    }

    QRect rect() const override {
        if (picture_ == nullptr) {
            return {};
        }
        const peri::GridCell cell = peri::CellOfElement(element_);
        const QPoint topLeft(peri::kGridLeft + cell.column * peri::kCellWidth,
                             peri::kGridTop + cell.row * peri::kCellHeight);
        return {picture_->mapToGlobal(topLeft), QSize(peri::kCellWidth, peri::kCellHeight)};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.readOnly = true;
        const CellCursorState* cursor = picture_ != nullptr ? CellCursorState::Of(picture_) : nullptr;
        if (cursor != nullptr && cursor->element == element_) {
            state.selected = true;
            state.focused = picture_->hasFocus();
        }
        return state;
    }

private:
    QPointer<QWidget> picture_;
    int element_;
};

// A picture of the keyboard mode: a table of its 110 cells. Once the cursor stands
// on it, the focused state is the cell's.
class PictureInterface : public QAccessibleWidget {
public:
    explicit PictureInterface(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Table) {}

    ~PictureInterface() override {
        for (const QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return peri::kElementCount; }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= peri::kElementCount) {
            return nullptr;
        }
        if (const auto found = cells_.constFind(index); found != cells_.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* cell = new CellInterface(widget(), index + 1);
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto cell = cells_.constBegin(); cell != cells_.constEnd(); ++cell) {
            if (QAccessible::accessibleInterface(cell.value()) == child) {
                return cell.key();
            }
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override {
        const CellCursorState* cursor = CellCursorState::Of(widget());
        return cursor != nullptr && cursor->element != 0 && widget()->hasFocus()
                   ? child(cursor->element - 1)
                   : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const CellCursorState* cursor = CellCursorState::Of(widget());
        if (cursor != nullptr && cursor->element != 0) {
            state.focused = false;
        }
        return state;
    }

private:
    mutable QHash<int, QAccessible::Id> cells_;
};

void CellCursorState::Report() {
    pending_ = false;
    if (element == 0 || !picture_->hasFocus() ||
        (element == reportedElement_ && name == reportedName_)) {
        return;
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(picture_);
    QAccessibleInterface* cell = table != nullptr ? table->child(element - 1) : nullptr;
    if (cell == nullptr) {
        return;
    }
    reportedElement_ = element;
    reportedName_ = name;
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// The tab strip: Qt 6.4 calls its current tab focused even while the focus is
// elsewhere. This strip's tabs are focused only where the strip has the focus.
class TabInterface : public QAccessibleInterface {
public:
    TabInterface(QTabBar* strip, int index) : strip_(strip), index_(index) {}

    bool isValid() const override { return strip_ != nullptr && index_ < strip_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip_ != nullptr ? strip_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(strip_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? strip_->tabText(index_) : QString();
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect tab = strip_->tabRect(index_);
        return {strip_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        if (isValid() && strip_->currentIndex() == index_) {
            state.selected = true;
            state.focused = strip_->hasFocus();
        }
        return state;
    }

private:
    QPointer<QTabBar> strip_;
    int index_;
};

class TabStripInterface : public QAccessibleWidget {
public:
    explicit TabStripInterface(QTabBar* strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList), strip_(strip) {}

    ~TabStripInterface() override {
        for (const QAccessible::Id id : std::as_const(tabs_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return strip_->count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= strip_->count()) {
            return nullptr;
        }
        if (const auto found = tabs_.constFind(index); found != tabs_.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* tab = new TabInterface(strip_, index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto tab = tabs_.constBegin(); tab != tabs_.constEnd(); ++tab) {
            if (QAccessible::accessibleInterface(tab.value()) == child) {
                return tab.key();
            }
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override {
        return strip_->hasFocus() ? child(strip_->currentIndex()) : nullptr;
    }

    // The strip passes its focused state to its current tab.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

private:
    QTabBar* strip_;
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* KeyboardModeInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A window, not a filler, so that a reader names it where it takes the focus.
    if (className == QLatin1String("TPeriMainForm")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // A picture is focusable only in the mode; elsewhere it keeps Qt's interface.
    if (className == QLatin1String("PictureBox") && widget->focusPolicy() != Qt::NoFocus) {
        return new PictureInterface(widget);
    }
    if (className == QLatin1String("TabSet")) {
        return new TabStripInterface(static_cast<QTabBar*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallKeyboardModeAccessibility() { QAccessible::installFactory(KeyboardModeInterface); }

void ShowCellToReaders(QWidget* picture, int level, int element, const QString& name) {
    CellCursorState* state = CellCursorState::Of(picture);
    if (state == nullptr) {
        state = new CellCursorState(picture);
    }
    state->level = level;
    state->element = element;
    state->name = name;
    state->ReportSoon();
}
