#pragma once
// The module's data module on a test's session, as DBSync leaves it: the global points at it
// and its Database1 is attached to the session, for as long as the object lives. Declare it
// after the session it attaches to, so that it goes first.
#include <memory>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"

namespace zempo::test {

class DataModuleNaSessao {
public:
    DataModuleNaSessao() = default;
    ~DataModuleNaSessao() { solta(); }
    DataModuleNaSessao(const DataModuleNaSessao&) = delete;
    DataModuleNaSessao& operator=(const DataModuleNaSessao&) = delete;

    void liga(db::Session& s) {
        solta();
        m_dm = std::make_unique<TDataModule_Library>();
        DataModule_Library = m_dm.get();
        m_dm->Database1.attach(&s);
    }
    void solta() {
        if (!m_dm) return;
        m_dm->Database1.close();
        if (DataModule_Library == m_dm.get()) DataModule_Library = nullptr;
        m_dm.reset();
    }
    TDataModule_Library* get() const { return m_dm.get(); }
    TDataModule_Library* operator->() const { return m_dm.get(); }
    TDataModule_Library& operator*() const { return *m_dm; }

private:
    std::unique_ptr<TDataModule_Library> m_dm;
};

}  // namespace zempo::test
