#pragma once
// Music tracks on their way from a file to a playable stream. WAV files load
// at once; Ogg Vorbis and MP3 files go through Qt's decoder, which works in
// the background while the game runs on.

#include <memory>
#include <string>

#include "audio/pcm.hpp"

namespace tarrowen {

/// One track being loaded.
class TrackJob {
 public:
  virtual ~TrackJob() = default;
  /// True once the stream is ready or the file proved unplayable.
  virtual bool done() = 0;
  /// The stream once done; null when nothing could be made of the file.
  virtual PcmPtr stream() = 0;
};

/// A job that is done from the start.
class ReadyTrack : public TrackJob {
 public:
  explicit ReadyTrack(PcmPtr stream) : stream_(std::move(stream)) {}
  bool done() override { return true; }
  PcmPtr stream() override { return stream_; }

 private:
  PcmPtr stream_;
};

/// Longest compressed track decoded, seconds; a longer one is refused.
inline constexpr double MAX_TRACK_SECONDS = 600.0;

/// Starts loading a track file by its extension: ".wav" at once; ".ogg" and
/// ".mp3" in the background through Qt's decoder (needs a running Qt
/// application; without one, or without a decoder, the job ends with no
/// stream). Never logs.
std::unique_ptr<TrackJob> load_track(const std::string& path);

}  // namespace tarrowen
