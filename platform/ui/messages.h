#pragma once
// The message service. Screens show every message box through messages(), never through the
// toolkit's dialogs directly, so that tests can install a scripted responder that records each
// message and answers it. The real service shows a modal box and returns the button pressed.
//
// Texts are shown as given; "\r\n" and a lone "\r" are line breaks on screen, while the
// recorded text stays exactly as the screen passed it.
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QInputDialog;
class QWidget;

namespace zempo::ui {

enum class MessageType { Warning, Error, Information, Confirmation, Custom };

// The buttons of a box. The values are the modal results the button gives.
enum class MessageButton {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
};

using MessageButtons = std::vector<MessageButton>;

namespace buttons {
inline MessageButtons ok() {
    return {MessageButton::Ok};
}
inline MessageButtons okCancel() {
    return {MessageButton::Ok, MessageButton::Cancel};
}
inline MessageButtons yesNo() {
    return {MessageButton::Yes, MessageButton::No};
}
inline MessageButtons yesNoCancel() {
    return {MessageButton::Yes, MessageButton::No, MessageButton::Cancel};
}
}  // namespace buttons

struct Message {
    MessageType type = MessageType::Information;
    QString title;  // the box's caption; defaultTitle(type) when none was given
    QString text;
    MessageButtons buttons = buttons::ok();
    MessageButton defaultButton = MessageButton::None;  // None: the first button
};

// "Atenção" for warnings, "Erro", "Informação", "Confirmação"; empty for Custom.
QString defaultTitle(MessageType type);
// "OK", "Cancelar", "&Sim", "&Não", ...
QString buttonText(MessageButton b);
const char* buttonName(MessageButton b);  // "Ok", "Yes", ... (for test output)

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the message and returns the button pressed (the box's escape answer when it is
    // closed otherwise: Cancel, No or Ok, whichever it has).
    virtual MessageButton show(const Message& message) = 0;
    // Asks for one value (a prompt box with OK and Cancel): value comes in as the proposal and
    // goes out as typed; false when cancelled (value unchanged). A service that shows no
    // prompts answers Cancel.
    virtual bool input(const QString& caption, const QString& prompt, QString& value) {
        return false;
    }

    // Shortcuts. An empty title gives the type's default title.
    void warning(const QString& text, const QString& title = {});
    void information(const QString& text, const QString& title = {});
    void error(const QString& text, const QString& title = {});
    // A question: Yes/No unless other buttons are given.
    MessageButton confirm(const QString& text, MessageButtons b = buttons::yesNo(),
                          const QString& title = {},
                          MessageButton defaultButton = MessageButton::None);
    // True when the answer is Yes.
    bool ask(const QString& text, const QString& title = {});
    // A question whose Yes deletes, replaces, undoes or cancels something: "Não" is its default
    // button, so that Enter keeps what is there. True when the answer is Yes.
    bool askDestructive(const QString& text, const QString& title = {});
    MessageButton show(MessageType type, const QString& text, MessageButtons b,
                       const QString& title = {},
                       MessageButton defaultButton = MessageButton::None);
};

// The installed service (the dialog service unless another was installed).
MessageService& messages();
// Installs a service (nullptr restores the dialog service); returns the one it replaces.
MessageService* setMessageService(MessageService* service);

// The service that shows real boxes (what messages() gives by default).
MessageService& dialogMessageService();

// The prompt box that service shows for input(): caption, prompt, the proposal, and the
// module's "OK" and "Cancelar".
std::unique_ptr<QInputDialog> makeInputDialog(const QString& caption, const QString& prompt,
                                              const QString& value, QWidget* parent = nullptr);

// Text with "\r\n" and lone "\r" turned into "\n", as it is shown on screen.
QString normalizeLineBreaks(const QString& text);

}  // namespace zempo::ui
