/*
 * Puts message boxes and value prompts on screen behind a replaceable service. The shortcut
 * methods fill in a Message and hand it to the virtual show(const Message&), so a service that
 * overrides that one method receives them all. messages() picks the installed service, or the
 * dialog service while none is installed. The dialog service builds a Qt box, remembers which Qt
 * button stands for which MessageButton, and turns the press back into that value.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "platform/ui/guard.h"

namespace zempo::ui {

QString defaultTitle(MessageType type) {
    switch (type) {
        case MessageType::Warning:
            return QStringLiteral("Atenção");
        case MessageType::Error:
            return QStringLiteral("Erro");
        case MessageType::Information:
            return QStringLiteral("Informação");
        case MessageType::Confirmation:
            return QStringLiteral("Confirmação");
        case MessageType::Custom:
            return {};
    }
    // Reached by a value outside the enumerators, such as one cast from an integer. With no
    // default case above, a compiler can warn when a new type is left out.
    return {};
}

QString buttonText(MessageButton b) {
    switch (b) {
        case MessageButton::Ok:
            return QStringLiteral("OK");
        case MessageButton::Cancel:
            return QStringLiteral("Cancelar");
        case MessageButton::Abort:
            return QStringLiteral("&Abortar");
        case MessageButton::Retry:
            return QStringLiteral("&Repetir");
        case MessageButton::Ignore:
            return QStringLiteral("&Ignorar");
        case MessageButton::Yes:
            return QStringLiteral("&Sim");
        case MessageButton::No:
            return QStringLiteral("&Não");
        case MessageButton::All:
            return QStringLiteral("&Todos");
        // The mnemonic is on another letter than in "&Não", so both buttons can stand in one box.
        case MessageButton::NoToAll:
            return QStringLiteral("N&ão para todos");
        case MessageButton::YesToAll:
            return QStringLiteral("Sim para &todos");
        case MessageButton::None:
            return {};
    }
    return {};
}

const char* buttonName(MessageButton b) {
    switch (b) {
        case MessageButton::None:
            return "None";
        case MessageButton::Ok:
            return "Ok";
        case MessageButton::Cancel:
            return "Cancel";
        case MessageButton::Abort:
            return "Abort";
        case MessageButton::Retry:
            return "Retry";
        case MessageButton::Ignore:
            return "Ignore";
        case MessageButton::Yes:
            return "Yes";
        case MessageButton::No:
            return "No";
        case MessageButton::All:
            return "All";
        case MessageButton::NoToAll:
            return "NoToAll";
        case MessageButton::YesToAll:
            return "YesToAll";
    }
    return "?";
}

QString normalizeLineBreaks(const QString& text) {
    QString t = text;
    // The pair has to go first: replacing the lone "\r" first would turn "a\r\nb" into "a\n\nb",
    // an extra blank line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

void MessageService::warning(const QString& text, const QString& title) {
    show(MessageType::Warning, text, buttons::ok(), title);
}
void MessageService::information(const QString& text, const QString& title) {
    show(MessageType::Information, text, buttons::ok(), title);
}
void MessageService::error(const QString& text, const QString& title) {
    show(MessageType::Error, text, buttons::ok(), title);
}
MessageButton MessageService::confirm(const QString& text, MessageButtons b, const QString& title,
                                      MessageButton defaultButton) {
    return show(MessageType::Confirmation, text, std::move(b), title, defaultButton);
}
// Any answer but Yes counts as no, so closing the dialog service's box gives false. No default
// button is named, so Enter there answers Yes.
bool MessageService::ask(const QString& text, const QString& title) {
    return confirm(text, buttons::yesNo(), title) == MessageButton::Yes;
}
bool MessageService::askDestructive(const QString& text, const QString& title) {
    return confirm(text, buttons::yesNo(), title, MessageButton::No) == MessageButton::Yes;
}
// Fills the gaps before the service sees the message: an empty title becomes the type's own, and
// an empty button list becomes a single OK.
MessageButton MessageService::show(MessageType type, const QString& text, MessageButtons b,
                                   const QString& title, MessageButton defaultButton) {
    Message m;
    m.type = type;
    m.text = text;
    m.title = title.isEmpty() ? defaultTitle(type) : title;
    m.buttons = b.empty() ? buttons::ok() : std::move(b);
    m.defaultButton = defaultButton;
    return show(m);
}

namespace {

// The order of the wanted answers decides, not the order of the buttons: Yes/No/Cancel gives
// Cancel and Yes/No gives No. With none of the three present the last button is taken, so
// Abort/Retry/Ignore gives Ignore.
MessageButton escapeAnswer(const MessageButtons& b) {
    for (MessageButton want : {MessageButton::Cancel, MessageButton::No, MessageButton::Ok})
        for (MessageButton have : b)
            if (have == want) return want;
    return b.empty() ? MessageButton::Ok : b.back();
}

// The using declaration keeps the longer show overload callable on this class; the override of the
// one-argument form would otherwise hide it.
class DialogMessageService : public MessageService {
public:
    using MessageService::show;
    bool input(const QString& caption, const QString& prompt, QString& value) override {
        const std::unique_ptr<QInputDialog> box =
            makeInputDialog(caption, prompt, value, QApplication::activeWindow());
        if (box->exec() != QDialog::Accepted) return false;
        // Written only after acceptance, which leaves the caller's value alone on cancel.
        value = box->textValue();
        return true;
    }
    MessageButton show(const Message& m) override {
        QMessageBox box(QApplication::activeWindow());
        switch (m.type) {
            case MessageType::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageType::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageType::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageType::Confirmation:
                box.setIcon(QMessageBox::Question);
                break;
            case MessageType::Custom:
                box.setIcon(QMessageBox::NoIcon);
                break;
        }
        box.setWindowTitle(m.title);
        // Left to detect the format, Qt could take a text containing tags for rich text and lose
        // its line breaks.
        box.setTextFormat(Qt::PlainText);
        box.setText(normalizeLineBreaks(m.text));
        std::vector<std::pair<QAbstractButton*, MessageButton>> map;
        for (MessageButton b : m.buttons) {
            // Every button gets the same neutral role, so Qt can't tell from the roles which one
            // cancels. That is why the escape button is set explicitly below and the answer is
            // looked up in map.
            QPushButton* pb = box.addButton(buttonText(b), QMessageBox::ActionRole);
            map.emplace_back(pb, b);
            if (b == m.defaultButton) box.setDefaultButton(pb);
        }
        const MessageButton esc = escapeAnswer(m.buttons);
        for (auto& [btn, b] : map)
            if (b == esc) box.setEscapeButton(btn);
        // Each pointer in map came from addButton as a QPushButton, which is what makes the
        // downcast valid.
        if (m.defaultButton == MessageButton::None && !map.empty())
            box.setDefaultButton(static_cast<QPushButton*>(map.front().first));
        box.exec();
        // Esc makes Qt report the escape button as clicked. The fallback after the loop serves a
        // box that ends without a mapped button: for a Message with no buttons Qt supplies its own
        // OK, and the answer is Ok.
        for (auto& [btn, b] : map)
            if (box.clickedButton() == btn) return b;
        return esc;
    }
};

// Returns a reference to the pointer so that setMessageService can assign through it; nullptr
// stands for the dialog service.
MessageService*& current() {
    static MessageService* s = nullptr;
    return s;
}

}  // namespace

// The caller owns the box through the unique_ptr, even with a parent. It must be destroyed before
// the parent, since a Qt parent deletes its children too.
std::unique_ptr<QInputDialog> makeInputDialog(const QString& caption, const QString& prompt,
                                              const QString& value, QWidget* parent) {
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(caption);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(value);
    // The toolkit's own buttons say "Cancel"; every box of the module says "Cancelar".
    box->setOkButtonText(buttonText(MessageButton::Ok));
    box->setCancelButtonText(buttonText(MessageButton::Cancel));
    return box;
}

MessageService& dialogMessageService() {
    static DialogMessageService service;
    return service;
}

MessageService& messages() {
    return current() ? *current() : dialogMessageService();
}

// Takes no ownership: an installed service must outlive its installation. The result is nullptr
// when the dialog service was in use by default, and passing it back later restores that state.
MessageService* setMessageService(MessageService* service) {
    MessageService* previous = current();
    current() = service;
    return previous;
}

}  // namespace zempo::ui
