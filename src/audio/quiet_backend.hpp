#pragma once
// Qt's audio backends complain on a machine without sound (no sound server,
// no card, a missing decoder plug-in), sometimes later from their own threads.
// For the game that is a normal case: it runs silently and says nothing.

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace tarrowen {

/// True for a message that one of Qt's audio backends writes about missing
/// sound servers, devices or plug-ins.
bool is_audio_backend_noise(const QMessageLogContext& context, const QString& text);

/// Installs, once, a message filter that drops the audio backends' complaints
/// and passes every other message on to the handler that was there before.
void quiet_audio_backend();

}  // namespace tarrowen
