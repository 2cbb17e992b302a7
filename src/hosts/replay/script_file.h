// The file a recording goes to: written line by line and handed to the system after each step,
// so that a session killed at any moment leaves everything up to its last key.
#pragma once

#include <string>

namespace hosts::replay {

class ScriptFile {
  public:
    ScriptFile() = default;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    ~ScriptFile();

    // Creates or empties the file at `path`; false with the reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    void Add(const std::string& line);  // one line, without its line end
    // Writes what was added. After a failure nothing more is written; Error says why.
    void Flush();
    // Flushes and closes; false when anything could not be written.
    bool Close();
    const std::string& Error() const { return error_; }

  private:
    int descriptor_ = -1;
    std::string pending_;
    std::string error_;
};

}  // namespace hosts::replay
