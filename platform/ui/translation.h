#pragma once
// The translation dispatcher and the texts of translated forms. The dispatcher holds the
// active language (1 Portuguese, 2 Spanish, 3 English; another value is kept as given and
// changes no text). A translated form carries its captions, hints and messages in the three
// languages in a Translations object; it shows the active language when it is created and
// follows every later change of the dispatcher.
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <vector>

namespace zempo::ui {

enum Language { Portuguese = 1, Spanish = 2, English = 3 };

class Translations;

class TranslationDispatcher : public QObject {
    Q_OBJECT
public:
    int language() const { return m_language; }
    void setLanguage(int language);

signals:
    void languageChanged(int language);

private:
    friend TranslationDispatcher& translator();
    TranslationDispatcher() = default;
    int m_language = Portuguese;
};

// The module's dispatcher.
TranslationDispatcher& translator();

class Translations : public QObject {
    Q_OBJECT
public:
    // Owned by (and usually a child of) the form it translates; follows the dispatcher.
    explicit Translations(QObject* owner);

    // The caption of a control, menu item, tab or form (its window title).
    void caption(QObject* target, const QString& pt, const QString& es, const QString& en);
    // The hint of a control or menu item.
    void hint(QObject* target, const QString& pt, const QString& es, const QString& en);
    // A named text (a message): text("IDS_0") in the active language.
    void string(const QString& name, const QString& pt, const QString& es, const QString& en);
    QString text(const QString& name) const;

    // Applies a language (the dispatcher's when none is given).
    void apply(int language);
    void apply();
    int language() const { return m_language; }

private:
    enum class Property { Caption, Hint };
    struct Entry {
        QPointer<QObject> target;
        Property property;
        std::array<QString, 3> texts;
    };
    std::vector<Entry> m_entries;
    std::map<QString, std::array<QString, 3>> m_strings;
    int m_language = Portuguese;
};

// Sets the caption of any control, menu item, tab sheet or form.
void setCaption(QObject* target, const QString& text);
QString captionOf(const QObject* target);

}  // namespace zempo::ui
