#pragma once
// The limits of the module's outside HTTP calls that an installation may need to widen: the
// overall deadline of a call and the largest reply it takes. Read from the settings, section
// [http]: deadline_ms (default 60000) and max_reply_bytes (default 16777216), or the
// environment variables ZEMPO_HTTP_DEADLINE_MS and ZEMPO_HTTP_MAX_REPLY_BYTES.
#include <chrono>
#include <cstddef>

namespace zempo {

struct LimitesHttp {
    std::chrono::milliseconds PrazoTotal;
    size_t TamanhoMaximoResposta;
};

// The configured limits, the defaults where a setting is absent or empty. A value that is no
// positive whole number raises an error naming the setting.
LimitesHttp LimitesHttpConfigurados();

// How long a write on the database waits for another clerk's writer: longer than a call made
// inside a write transaction may take (the approval's post, the taxpayer-registration check of
// an order's save: each at most the overall deadline) and the unit's own work around it.
std::chrono::milliseconds EsperaPorGravacao(const LimitesHttp& limites);

}  // namespace zempo
