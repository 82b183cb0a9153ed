#pragma once
// Forms: every screen and dialog of the module derives from Form, a QDialog with the
// lifecycle hooks of the module's forms (create, show, activate, close query, close,
// destroy), modal results, and the key and focus rules the screens rely on:
//
// - Key preview: with keyPreview on, the form's key-down and key-press handlers see every key
//   before the focused control's handlers do.
// - Order for one key stroke: (1) shortcuts: the pop-up menus of the focused control and of
//   its parents, the form's own pop-up menu included, then the form's other menus; (2)
//   key-down: the form's handler (with key preview), the control's handler, the control's own
//   key-down behaviour; (3) key-press with the typed character: the form's handler (with key
//   preview), then the control's. A handler that swallows the key (sets it to 0) ends it.
//   Tab and Backtab move the focus as usual. Esc that no shortcut or control took closes the
//   form as its cancel does (its cancel control, else its button with the cancel result, else
//   its close).
// - Focus: the form tracks its active control. When the focus moves to another control, the
//   old one runs its exit sequence (its own check, writing its text to its field, its exit
//   handler); when that fails or puts the focus back, the focus stays where it was and the
//   new control is not entered. Otherwise the new control's enter handler runs.
//
// Forms are created by make<T>(...) (which runs the create hook after construction) and freed
// by free() or a FormPtr (which runs the destroy hook before destruction). A form that Qt's
// parent ownership deletes skips the destroy hook.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/control.h"

class QKeyEvent;

namespace zempo::ui {

class PopupMenu;

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
              mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

enum class CloseAction { None, Hide, Free, Minimize };
enum class BorderStyle { Sizeable, Single, Dialog, None, ToolWindow };
enum class FormPosition { Designed, ScreenCenter, OwnerFormCenter };

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, const QString& name = {});
    ~Form() override;

    // ---- lifecycle
    // Runs the create hook once (make<> and the first show call it).
    void create();
    bool created() const { return m_created; }
    // Runs the destroy hook and deletes the form.
    void free();

    NotifyEvent onCreate, onShow, onActivate, onDeactivate, onDestroy;
    std::function<void(QObject* sender, bool& canClose)> onCloseQuery;
    std::function<void(QObject* sender, CloseAction& action)> onClose;
    KeyDownEvent onKeyDown;
    KeyPressEvent onKeyPress;

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool k) { m_keyPreview = k; }
    PopupMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(PopupMenu* m);
    // Further menus whose shortcuts the form takes (a main menu).
    void addShortCutMenu(PopupMenu* m);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // ---- appearance
    void setBorderStyle(BorderStyle b);
    BorderStyle borderStyle() const { return m_border; }
    // The title bar's buttons: the system menu (close), minimise, maximise.
    void setBorderIcons(bool systemMenu, bool minimize, bool maximize);
    void setPosition(FormPosition p) { m_position = p; }
    FormPosition position() const { return m_position; }
    // The button Esc presses when no shortcut takes it (a dialog's "Cancela"); without one, a
    // button with the cancel result, else the form's close.
    void setCancelControl(QWidget* w) { m_cancelControl = w; }
    void setColor(const QColor& c);
    QColor color() const;
    void setClientSize(int width, int height);

    // ---- modal results and closing
    int modalResult() const { return m_modalResult; }
    // On a form running modally a result other than mrNone closes it (after the close query).
    void setModalResult(int r);
    bool runningModal() const { return m_runningModal; }
    // Used by the modal services around a modal run.
    void setRunningModal(bool m);
    // Closes as the form's close command does (the close query may refuse); true when closed.
    bool closeForm();
    // While one exists, a modal result set on the form closes it only when the scope ends
    // (a button's click sets the result first and runs its handler; the handler may clear the
    // result again to keep the form open).
    class DeferClose {
    public:
        explicit DeferClose(Form* f);
        ~DeferClose();
        DeferClose(const DeferClose&) = delete;
        DeferClose& operator=(const DeferClose&) = delete;

    private:
        QPointer<Form> m_form;
    };

    // ---- focus
    // The control that has (or last had) the focus on this form.
    Control* activeControl() const;
    QWidget* activeWidget() const;
    // Moves the focus to w (nullptr: to no control). The current control's exit sequence runs
    // first and may keep the focus. True when the focus moved.
    bool setActiveControl(QWidget* w);
    bool clearActiveControl() { return setActiveControl(nullptr); }
    // Moves the focus to the next (or previous) control in tab order, as Tab does.
    void selectNext(bool forward = true);
    // When set, Tab goes through the controls that take the focus (enabled, shown) by their
    // rank, in the focus chain's order within a rank, and from the last back to the first:
    // one round through them all, whatever controls were made or moved since.
    std::function<int(const QWidget*)> tabRank;

    template <typename T>
    T* find(const QString& name) const {
        return findChild<T*>(name);
    }

    // ---- used by the key machinery (public so that tests can drive it)
    bool dispatchShortCut(QWidget* focus, const QKeySequence& s);
    bool preprocessKey(QWidget* receiver, QKeyEvent* e);
    bool focusArrived(QWidget* w, Qt::FocusReason reason);

    void done(int r) override;
    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Esc that reached the form: its cancel control or button, else its close.
    void cancelByEscape();
    bool leave(Control* old, QWidget* arriving = nullptr);
    void enter(Control* c);
    void applyWindowFlags();

    bool m_created = false;
    bool m_destroyed = false;
    bool m_keyPreview = false;
    bool m_runningModal = false;
    bool m_shownOnce = false;
    bool m_inExit = false;
    // What moved the focus while an exit handler ran: a handler's own call, or Qt carrying it
    // along the tab chain away from a control the handler hid.
    bool m_exitFocusSet = false;
    bool m_exitFocusCarried = false;
    bool m_reinjecting = false;
    bool m_closing = false;
    bool m_iconSystem = true, m_iconMin = false, m_iconMax = false;
    int m_modalResult = mrNone;
    int m_deferClose = 0;
    BorderStyle m_border = BorderStyle::Sizeable;
    FormPosition m_position = FormPosition::Designed;
    PopupMenu* m_popupMenu = nullptr;
    std::vector<QPointer<PopupMenu>> m_menus;
    QPointer<QWidget> m_active;
    QPointer<QWidget> m_cancelControl;
};

struct FormDeleter {
    void operator()(Form* f) const {
        if (f) f->free();
    }
};
template <typename T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

// Constructs a form and runs its create hook.
template <typename T, typename... Args>
FormPtr<T> make(Args&&... args) {
    FormPtr<T> f(new T(std::forward<Args>(args)...));
    f->create();
    return f;
}

}  // namespace zempo::ui
