#pragma once
// Helper routines every screen uses. The ones that know no screen are in data/core/ZEMPO.h
// (included here); these need images, Qt's upper case or widgets: the company's name and logo,
// the workstation's name, and switching the controls of a form between editable and read-only.
#include <string>

#include "data/core/ZEMPO.h"

class QImage;
class QWidget;

namespace zempo {

// The company's name in upper case; "<Todas>" for a code of 0 or less; empty when unknown.
std::string NomeEmpresa(double empresa);
// The session company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
// The workstation: the terminal-session client name (environment "ClientName") when it is a
// usable name, else the computer name (at most 15 characters); upper case.
std::string NomeEstacao();

// ---- controls (matched by their kind tag, never by a derived class)

// Walks the container's children, containers first: plain and data-bound edits get read-only
// = not habilita; the other edits, buttons, tool buttons, radio groups, check boxes, the grid
// library's radio groups, date edits, grid and check box, and lookup combos get enabled =
// habilita. Other controls are left alone.
void HabilitaControles(QWidget* container, bool habilita);
// Walks the container's children: a child with more than one control of its own is walked
// (not matched); edits, the grid library's date and calculator edits, lookup and data-bound
// combos go through DefineEditavel; buttons, tool buttons, radio groups and check boxes get
// enabled = (editavel == 1); the grid library's data-bound radio group gets read-only = not
// editavel.
void HabilitaEdicao(QWidget* container, int editavel);
// Makes one edit control editable (enabled, writable, a tab stop, white) or read-only
// (read-only, no tab stop but memos, menu-coloured; enabled unchanged). The grid library's
// data-bound memo only changes its read-only flag and colour. Other kinds are left alone.
void DefineEditavel(QWidget* controle, int editavel);
// DefineEditavel with the low seven bits of the flag.
void DefineEditavelControle(QWidget* controle, int editavel);
// Lays out the bar's visible controls side by side by their tag (0, 1, 2, ...); controls with
// other tags, and later ones of a tag already placed, are not moved.
void OrganizaToolBar(QWidget* toolBar);

}  // namespace zempo
