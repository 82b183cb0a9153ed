/*
 * Switches the captions and hints of forms between three languages while they run. The shared
 * translator() announces a change, and each Translations object answers in apply(), writing its
 * stored texts to their targets. setCaption and captionOf test a target's type in the same order,
 * so a caption is read from the place it was written to.
 */
#include "platform/ui/translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/control.h"
#include "platform/ui/fit.h"

namespace zempo::ui {

void TranslationDispatcher::setLanguage(int language) {
    if (m_language == language) return;
    // Stored before the signal goes out, so a listener that asks language() gets the new value.
    m_language = language;
    emit languageChanged(language);
}

TranslationDispatcher& translator() {
    // Made on first use and never deleted, so it is still there for forms torn down while the
    // program ends.
    static TranslationDispatcher* d = new TranslationDispatcher;
    return *d;
}

Translations::Translations(QObject* owner) : QObject(owner) {
    setObjectName("Translations");
    m_language = translator().language();
    connect(&translator(), &TranslationDispatcher::languageChanged, this,
            [this](int l) { apply(l); });
}

void Translations::caption(QObject* target, const QString& pt, const QString& es,
                           const QString& en) {
    m_entries.push_back({target, Property::Caption, {pt, es, en}});
    // The texts stand in the order of Language, counted from 0: Spanish, 2, is texts[1]. A
    // language outside 1 to 3 leaves the target's text as it is.
    if (m_language >= 1 && m_language <= 3)
        setCaption(target, m_entries.back().texts[m_language - 1]);
}

void Translations::hint(QObject* target, const QString& pt, const QString& es, const QString& en) {
    m_entries.push_back({target, Property::Hint, {pt, es, en}});
    apply(m_language);
}

void Translations::string(const QString& name, const QString& pt, const QString& es,
                          const QString& en) {
    m_strings[name] = {pt, es, en};
}

QString Translations::text(const QString& name) const {
    const auto it = m_strings.find(name);
    if (it == m_strings.end()) return {};
    // A message needs some text even when the language is out of range: 7 falls back to Portuguese
    // here, while captions and hints are then left alone.
    const int l = m_language >= 1 && m_language <= 3 ? m_language : Portuguese;
    return it->second[size_t(l - 1)];
}

void Translations::apply() {
    apply(translator().language());
}

void Translations::apply(int language) {
    // Recorded before the range check, so entries added later go by the same language, in range or
    // not.
    m_language = language;
    if (language < 1 || language > 3) return;
    for (const Entry& e : m_entries) {
        // The QPointer turns null when a control is deleted after its texts were registered.
        if (!e.target) continue;
        const QString& t = e.texts[size_t(language - 1)];
        if (e.property == Property::Caption) {
            setCaption(e.target, t);
        } else if (auto* a = qobject_cast<QAction*>(e.target)) {
            a->setStatusTip(t);
            a->setToolTip(t);
        } else if (e.target->isWidgetType()) {
            static_cast<QWidget*>(e.target.data())->setToolTip(t);
        }
    }
    // New texts may need more room on a form already on screen (a hidden one fits them when
    // it is shown).
    if (auto* w = qobject_cast<QWidget*>(parent()); w && w->window()->isVisible())
        fitTexts(*w->window());
}

namespace {
// A tab sheet's caption is its page's tab text.
QTabWidget* tabOwner(const QWidget* page, int& index) {
    for (QWidget* p = page->parentWidget(); p; p = p->parentWidget())
        if (auto* tw = qobject_cast<QTabWidget*>(p)) {
            // QTabWidget keeps its pages in an inner stack, so the walk also meets parents that
            // are no tab widget. For a control deeper inside a page indexOf gives -1, and the
            // search goes on outwards.
            index = tw->indexOf(const_cast<QWidget*>(page));
            if (index >= 0) return tw;
        }
    return nullptr;
}
}  // namespace

void setCaption(QObject* target, const QString& text) {
    if (!target) return;
    if (auto* a = qobject_cast<QAction*>(target)) {
        a->setText(text);
        return;
    }
    if (!target->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(target);
    if (w->isWindow()) {
        w->setWindowTitle(text);
        return;
    }
    if (kindOf(w) == Kind::TabSheet) {
        if (Control* c = asControl(w)) {
            c->setCaption(text);
            return;
        }
    }
    // Asked before the Qt types: a Label is also a QLabel, but it keeps its caption with the
    // accelerator marks, and a bare setText would leave that copy stale.
    if (Control* c = asControl(w)) {
        c->setCaption(text);
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else {
        int index = -1;
        if (QTabWidget* tw = tabOwner(w, index)) tw->setTabText(index, text);
    }
}

QString captionOf(const QObject* target) {
    if (!target) return {};
    if (auto* a = qobject_cast<const QAction*>(target)) return a->text();
    if (!target->isWidgetType()) return {};
    auto* w = static_cast<const QWidget*>(target);
    if (w->isWindow()) return w->windowTitle();
    if (Control* c = asControl(w)) return c->caption();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    int index = -1;
    if (QTabWidget* tw = tabOwner(w, index)) return tw->tabText(index);
    return {};
}

}  // namespace zempo::ui
