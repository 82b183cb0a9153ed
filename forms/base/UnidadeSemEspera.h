#pragma once
// A unit of work that writes the database file holds its write lock from its start to its end
// (db::Transaction), and every other clerk's save waits for that lock. So nothing inside such a
// unit may wait for its clerk or for the network: ExecutaSemEspera runs a screen's unit so.
//
// - A box with only an OK button that the unit shows (a refusal, a notice) is kept and shown
//   once the unit has ended, committed or rolled back, in the order the unit showed them.
// - A question (a box with a choice, a prompt) is not shown inside the unit: the unit stops
//   there and is rolled back, desfaz gives the screen's records back their state from before the
//   unit, the question is asked with no transaction open, and the unit runs again from its start.
//   There the same question (the same kind, title, text and buttons, asked for the same time in
//   that run) takes the answer given, without being shown again. Every check of the unit runs
//   again with it, under the lock, on the data as other clerks have left it meanwhile.
// - An outside call made through ForaDaUnidade goes the same way: made between two runs, its
//   answer kept for the next one.
//
// A modal form the unit opened would still wait inside it; the units run so open none.
//
// On a session that already holds a transaction (a caller's, or that of an enclosing unit of
// ExecutaSemEspera) the unit runs as it is: ending it there would end the caller's work too; an
// enclosing unit of ExecutaSemEspera still keeps the boxes and asks the questions outside.
#include <any>
#include <functional>
#include <string>
#include <utility>

namespace zempo::db {
class Session;
}

namespace zempo {

// Runs unidade (which begins its own db::Transaction on s and commits it) as above. A failure
// of the unit (a refusal's silent abort included): desfaz, then the boxes kept, then the failure
// goes on to the caller. desfaz runs after every run that did not commit, before anything is
// asked or shown; it must not fail.
void ExecutaSemEspera(db::Session& s, const std::function<void()>& unidade,
                      const std::function<void()>& desfaz);

// What obtem gives. Inside a unit of ExecutaSemEspera the first call for chave in a run stops
// the run; obtem is called once the unit has ended (so it holds by value whatever it needs), and
// the next run gets its answer here. Outside such a unit obtem is called at once. chave names the
// call and everything its answer depends on.
std::any ObtemForaDaUnidade(const std::string& chave, const std::function<std::any()>& obtem);

template <class T>
T ForaDaUnidade(const std::string& chave, std::function<T()> obtem) {
    return std::any_cast<T>(
        ObtemForaDaUnidade(chave, [obtem = std::move(obtem)] { return std::any(obtem()); }));
}

// Stops the run (as a question does) when something it asked for is still to be obtained
// outside it: a handler on the way swallowed the stop, and the unit must not commit without the
// answer. A unit of ExecutaSemEspera calls it just before its commit.
void ExigeNadaPendente();

}  // namespace zempo
