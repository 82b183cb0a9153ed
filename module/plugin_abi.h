/* The plug-in convention between the host program and the module (plain C).
 *
 * The module exports five functions by name. Every one of them except LibExit takes, as its
 * first argument, a status that it fills in and returns its code: ZEMPO_OK, or ZEMPO_FAILED
 * with the failure's text in status->text (UTF-8, NUL-terminated, cut at a character boundary
 * when longer than the buffer). The status pointer may be NULL: the code is still returned.
 * No exception ever crosses these functions.
 *
 * Calling order: load the library, DBSync once with the host's database handle, any number of
 * screen calls, LibExit, unload. Every call is made on the host's user-interface thread, with
 * the host's QApplication alive.
 *
 * The database handle is the host's open session (a zempo::db::Session*, shared with the
 * module through the platform's shared libraries); the module borrows it and never closes it.
 */
#ifndef ZEMPO_MODULE_PLUGIN_ABI_H
#define ZEMPO_MODULE_PLUGIN_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZEMPO_OK 0
#define ZEMPO_FAILED 1

#define ZEMPO_STATUS_TEXT_SIZE 4096

typedef struct ZempoStatus {
    int32_t code;                      /* ZEMPO_OK or ZEMPO_FAILED */
    char text[ZEMPO_STATUS_TEXT_SIZE]; /* empty on success */
} ZempoStatus;

#define ZEMPO_EXPORT __attribute__((visibility("default")))

/* Hands the host's session to the module: the module's connection runs on it from now on with
 * the parameters of the session's handover rows (zempo.zempo_session, names "*BDE*..."). */
ZEMPO_EXPORT int32_t DBSync(ZempoStatus* status, void* databaseHandle);

/* Open a screen; modal nonzero shows it modally and returns when it closes (or after the
 * warning when the server's clock is more than 3 hours off the local one, the screen not
 * shown); modal zero shows it and returns at once. */
ZEMPO_EXPORT int32_t Ex_F_OrdemCompra(ZempoStatus* status, uint8_t modal);
ZEMPO_EXPORT int32_t Ex_F_CarcacaPesagem(ZempoStatus* status, uint8_t modal);
ZEMPO_EXPORT int32_t Ex_F_Parametro(ZempoStatus* status, uint8_t modal);

/* Releases the module's global objects; only unloading is allowed afterwards. */
ZEMPO_EXPORT void LibExit(void);

typedef int32_t (*ZempoDBSyncFunction)(ZempoStatus*, void*);
typedef int32_t (*ZempoScreenFunction)(ZempoStatus*, uint8_t);
typedef void (*ZempoLibExitFunction)(void);

#ifdef __cplusplus
}
#endif

#endif /* ZEMPO_MODULE_PLUGIN_ABI_H */
