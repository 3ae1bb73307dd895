// Input for the code under test from a script of the front end's commands ("click X Y",
// "type TEXT", "key Enter", ...), fed to the machine whenever it is polled. Input the program
// never reads, or polling on long after the script is used up, throws InputEnded: a request
// that would wait for ever ends the test instead.
#pragma once
#include <memory>
#include <string>

#include "qv/input_feed.hpp"

namespace qv::platform {
class ScriptFeed;
}

struct InputEnded {
  int status;  // 0: used up; otherwise the front end's status for the stopped run
  std::string message;
};

class ScriptedInput {
 public:
  explicit ScriptedInput(const std::string& script);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

 private:
  // After the script: a few polls are fine (a request ended by a key still waits for the
  // mouse button to be up), endless ones are a request waiting for input that never comes.
  class Exhausted final : public qv::platform::InputFeed {
   public:
    void polled(qv::platform::Device) override;

   private:
    int polls_ = 0;
  };

  Exhausted exhausted_;
  std::unique_ptr<qv::platform::ScriptFeed> feed_;
};

// The number of bells (character 7) written to standard output since the machine was reset.
int bells();
