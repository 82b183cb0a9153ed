#pragma once
// The storage-address rules of the carcass weighing: which addresses of the company's cold
// chambers a slaughter day may use, and whether one address can take one more half carcass.
// Plain functions on a session; the weighing screen's public methods call them with its
// company and date.
//
// Every value (company, date, address) reaches the SQL as a bound parameter.
#include <optional>
#include <string>

#include "platform/db/session.h"

namespace zempo {

// The address search of a slaughter day (tag "/*PRG# 7415*/", columns "Código" and
// "Descrição"): active addresses of active chambers of types 'C' and 'S' of the company's
// warehouses (:CODIGO_EMPRESA), whose chamber still has room on :DATA_ABATE (its capacity above
// the day's register rows at its addresses) and is open for it (released on the latest other
// date of its opening history, or without history on another date), by the chambers' storage
// order.
const std::string& SqlPesquisaEnderecoDia();
db::Binds ParametrosPesquisaEnderecoDia(double empresa, double dataAbate);

// The reduced search of the import layout: the same head for :CODIGO_EMPRESA, active addresses
// and chambers, without the room and opening conditions.
const std::string& SqlPesquisaEnderecoPadrao();

// The description ("Descrição") of the address when the search (with its parameters) offers
// it; none otherwise.
std::optional<std::string> DescricaoEnderecoPesquisa(db::Session& s, const std::string& pesquisa,
                                                     const db::Binds& parametros, double endereco);

// The chamber and block check of an address: the chamber must be of type 'C' or 'S' (an
// address without chamber passes), and the address must not be blocked (its latest block
// while it is blocked). A failure raises std::runtime_error with the rule's message.
void ValidaCamaraEnderecoCarcaca(db::Session& s, double endereco);

// Whether the address can take one more piece of the species: the chamber check, then the
// rules of the address (found and active, pieces not pallets, a single address empty and not
// allocated, a collective one with a free position, the species with a product, no other
// product where mixing is not allowed), in this order. Pieces count the carcasses still in
// stock. The first failing rule raises std::runtime_error with its message.
void ValidaEnderecoCarcaca(db::Session& s, double endereco, double especie);

}  // namespace zempo
