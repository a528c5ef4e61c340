/*
 * Drops Qt multimedia messages, told by their opening words or log category, and hands the rest to
 * the earlier handler.
 */
#include "audio/quiet_backend.hpp"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace tarrowen {

namespace {
std::atomic<QtMessageHandler> g_previous{nullptr};

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg && is_audio_backend_noise(context, text)) return;
  // Null only between the handler swap and the store of its result; a message from another thread
  // in that moment goes to stderr.
  if (QtMessageHandler previous = g_previous.load())
    previous(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

bool is_audio_backend_noise(const QMessageLogContext& context, const QString& text) {
  const QString t = text.startsWith('"') ? text.mid(1) : text;
  static constexpr const char* prefixes[] = {"PulseAudioService", "Stream error",
                                             "QAudioSink:", "QAudioSource:", "Got a buffer"};
  for (const char* p : prefixes)
    if (t.startsWith(QLatin1String(p))) return true;
  const char* category = context.category ? context.category : "";
  return qstrncmp(category, "qt.multimedia", 13) == 0;
}

void quiet_audio_backend() {
  static std::once_flag once;  // the message filter is installed once per process
  // A second install would return filter itself as the previous handler, and forwarding would then
  // recurse without end.
  std::call_once(once, [] { g_previous = qInstallMessageHandler(filter); });
}

}  // namespace tarrowen
