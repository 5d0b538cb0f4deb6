#include "ui/KeyboardModeAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "core/TableGrid.h"
#include "window/CellCursor.h"
#include "window/MainWindow.h"
#include "window/PracticeMode.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Where the cursor of one picture stands, kept beside the picture (its child).
class CellCursorState : public QObject {
public:
    explicit CellCursorState(QWidget* picture) : QObject(picture) {
        setObjectName(QStringLiteral("CellCursorState"));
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
};

// Qt reports the focus of a widget as the widget's. Where a child of its interface
// holds the focused state (a picture's cell, the strip's current tab), a focus event
// on that child follows, once the event loop runs again: after Qt's own event for
// the widget, and once for a move and a change of the focus that come together. A
// child already reported under the same name is not reported again, since a reader
// would say it again.
class ChildFocusReporter : public QObject {
public:
    using QObject::QObject;

    static ChildFocusReporter* instance;

    // Only a widget with the focus is reported: of the pictures that the cursor
    // moves on together, the one that a reader follows.
    void ReportSoon(QWidget* widget) {
        if (!widget->hasFocus()) {
            return;
        }
        if (pending_ == nullptr) {
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        pending_ = widget;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            ReportSoon(static_cast<QWidget*>(watched));
        } else if (event->type() == QEvent::FocusOut && watched == reportedWidget_) {
            reportedWidget_ = nullptr;
        }
        return false;
    }

private:
    void Report() {
        const QPointer<QWidget> widget = std::exchange(pending_, nullptr);
        if (widget == nullptr || !widget->hasFocus()) {
            return;
        }
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(widget.data());
        QAccessibleInterface* child = focused != nullptr ? focused->focusChild() : nullptr;
        if (child == nullptr || child->object() != nullptr) {
            return;  // no child of its own: Qt's event for the widget said it all
        }
        const QString name = child->text(QAccessible::Name);
        if (widget == reportedWidget_ && child == reportedChild_ && name == reportedName_) {
            return;
        }
        reportedWidget_ = widget;
        reportedChild_ = child;
        reportedName_ = name;
        QAccessibleEvent focus(child, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QPointer<QWidget> pending_;
    QPointer<QWidget> reportedWidget_;
    QAccessibleInterface* reportedChild_ = nullptr;
    QString reportedName_;
};

ChildFocusReporter* ChildFocusReporter::instance = nullptr;

class PictureInterface;

// One cell of a picture: a table cell named by what the picture shows in it.
class CellInterface : public QAccessibleInterface {
public:
    CellInterface(QWidget* picture, int element) : picture_(picture), element_(element) {}

    bool isValid() const override { return picture_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return picture_ != nullptr ? picture_->windowHandle() : nullptr;
    }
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
        const CellCursorState* state =
            picture_ != nullptr ? CellCursorState::Of(picture_) : nullptr;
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
        const CellCursorState* cursor =
            picture_ != nullptr ? CellCursorState::Of(picture_) : nullptr;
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

// The tab strip: Qt 6.4 calls its current tab focused even while the focus is
// elsewhere. This strip's tabs are focused only where the strip has the focus.
class TabInterface : public QAccessibleInterface {
public:
    TabInterface(QTabBar* strip, int index) : strip_(strip), index_(index) {}

    bool isValid() const override { return strip_ != nullptr && index_ < strip_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return strip_ != nullptr ? strip_->windowHandle() : nullptr;
    }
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

// The window in the mode, named shortly (its caption stays as it is), with the
// practice mode's start where that is on too.
class FormInterface : public QAccessibleWidget {
public:
    explicit FormInterface(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const std::string_view practice = peri::window::kPracticeModeCaptionStart;
            const QString start =
                QString::fromUtf8(practice.data(), static_cast<qsizetype>(practice.size()));
            const QString name = QString::fromUtf8(
                peri::window::kKeyboardModeWindowName.data(),
                static_cast<qsizetype>(peri::window::kKeyboardModeWindowName.size()));
            return widget()->windowTitle().startsWith(start) ? start + name : name;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* KeyboardModeInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A window, not a filler, so that a reader names it where it takes the focus.
    if (className == QLatin1String("TPeriMainForm")) {
        return new FormInterface(widget);
    }
    // The pages' container is layout: a reader would name it before every cell.
    if (className == QLatin1String("QStackedWidget")) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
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

void InstallKeyboardModeAccessibility() {
    QAccessible::installFactory(KeyboardModeInterface);
    if (ChildFocusReporter::instance == nullptr) {
        ChildFocusReporter::instance = new ChildFocusReporter(QApplication::instance());
        QApplication::instance()->installEventFilter(ChildFocusReporter::instance);
    }
}

void ShowCellToReaders(QWidget* picture, int level, int element, const QString& name) {
    CellCursorState* state = CellCursorState::Of(picture);
    if (state == nullptr) {
        state = new CellCursorState(picture);
    }
    state->level = level;
    state->element = element;
    state->name = name;
    ChildFocusReporter::instance->ReportSoon(picture);
}
