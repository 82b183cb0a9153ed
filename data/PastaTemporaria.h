#pragma once
// The user's private temporary folder, for files a screen hands to the desktop's viewer (a
// signature card, a document read from the database). It is a folder of the user's own under
// the system's temporary folder ($TMPDIR, else /tmp), created owner-only (0700); one that is a
// link, is no folder or belongs to another user is refused, and looser modes on the user's own
// folder are tightened. Files written through GravaArquivoTemporario replace a file of the same
// name atomically and are removed when the module unloads.
#include <string>

#include "platform/db/value.h"

namespace zempo {

// The folder's path, created when missing. Throws std::runtime_error with the reason.
std::string PastaTemporariaUsuario();

// Writes the bytes to the private folder under nome, replacing a file of that name, and
// returns the file's path. nome must be a plain file name (no folder part, not "." or "..").
// Throws std::runtime_error with the reason; on failure nothing of the new file is left.
std::string GravaArquivoTemporario(const std::string& nome, const db::Blob& bytes);

// The writer behind GravaArquivoTemporario, for a folder of the caller's own (one it made
// private): writes the bytes to pasta under nome, replacing a file of that name atomically
// (written beside it, flushed to the disk, renamed over it), and returns the file's path. nome
// must be a plain file name. Throws std::runtime_error with the reason; on failure nothing of
// the new file is left and a file it would replace stays as it was. The file is not removed
// at unload: that is the caller's.
std::string GravaArquivoNaPasta(const std::string& pasta, const std::string& nome,
                                const db::Blob& bytes);

// Removes every file GravaArquivoTemporario wrote so far (run when the module unloads).
void RemoveArquivosTemporarios();

}  // namespace zempo
