#pragma once
// Drives the running scene from a script, one line per command ('#' starts a comment):
//   tap PATH                     press, and on the next frame release, the centre of the node at
//                                name path PATH below the running scene
//   tap-at X Y                   the same at a point (design coordinates, origin bottom-left)
//   tap-text TEXT                the same at the centre of the topmost visible label showing TEXT
//   drag X1 Y1 X2 Y2 SECONDS     press at the first point, move a step every frame, release
//   back                         the back key
//   wait SECONDS                 let frames run
//   sleep SECONDS                let real time pass without a frame (for outside processes)
//                                (SECONDS of wait, sleep and drag: at most an hour)
//   screenshot FILE.png          draw the scene and save it
//   dump FILE.json               save the scene graph (see scene_dump.h)
//   clipboard FILE               save the clipboard's text
//   quit                         end the program (exit code 0)
// File names are taken relative to the current directory. Input of a command goes in before the
// frames run; a screenshot or dump sees the state after the previous frame.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/types.h"
#include "engine/run/application.h"

namespace engine {

class ScriptRunner {
 public:
  // Adds a command for scripts read afterwards; it runs at once, without a frame of its own.
  static void addCommand(const std::string& name, ScriptCommandHandler handler);

  // Reads and checks the whole script; false with error() set when the file cannot be read,
  // a command is unknown or its arguments are wrong.
  bool load(const std::string& path);
  bool parse(const std::string& text, const std::string& sourceName);
  const std::string& error() const { return error_; }

  // Gives the coming frame its input: call once before each frame. True when a command ran or
  // input was given (the frame then has something to draw).
  bool beforeFrame();
  // All commands done (or one failed).
  bool finished() const;
  // A step could not be done (node or text not found, file not written); see error().
  bool failed() const { return failed_; }

 private:
  struct Command {
    std::vector<std::string> words;
    std::string rest;
    int line;
  };
  void start(const Command& c);
  void fail(const Command& c, const std::string& why);
  void queueTap(Vec2 point);
  // `count` frames in a row; `input`, when given, runs before each with the frame's index.
  struct FrameRun {
    int count;
    std::function<void(int)> input;
    int done = 0;
  };
  void queue(int count, std::function<void(int)> input = nullptr);
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  std::deque<FrameRun> frames_;  // the coming frames, a run of frames per step of a command
  bool failed_ = false;
  std::string error_, source_;
};

}  // namespace engine
