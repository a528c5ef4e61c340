/*
 * Checks which Qt log messages count as noise from the audio backend, judged by category and text
 * together.
 */
#include <gtest/gtest.h>

#include <QString>

#include "audio/quiet_backend.hpp"

namespace tarrowen {
namespace {

TEST(QuietBackend, DropsOnlyTheAudioBackendsComplaints) {
  struct Case {
    const char* category;
    const char* text;
    bool noise;
  };
  // Neither part decides alone: the word PulseAudio under qt.text is kept, while an ffmpeg message
  // counts as noise without naming PulseAudio. A null category must be accepted too.
  const Case cases[] = {
      {"default", "PulseAudioService: pa_context_connect() failed", true},
      {"default", "\"PulseAudioService: Connection failure: Connection refused\"", true},
      {"default", "\"Stream error: Connection terminated\"", true},
      {"default", "QAudioSink: pa_stream_new_with_proplist() failed!", true},
      {"qt.multimedia.ffmpeg", "codec not found", true},
      {"default", "QPainter::begin: Paint device returned engine == 0", false},
      {"qt.text", "PulseAudio", false},
      {nullptr, "save failed", false},
  };
  for (const Case& c : cases) {
    QMessageLogContext context(nullptr, 0, nullptr, c.category);
    EXPECT_EQ(is_audio_backend_noise(context, QString::fromUtf8(c.text)), c.noise) << c.text;
  }
}

}  // namespace
}  // namespace tarrowen
