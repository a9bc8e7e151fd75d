// The modal boxes the program shows to the operator. In the GUI these are message
// boxes; in tests a script answers them; the headless runner prints them. Their texts
// are UTF-8 (file names are the file system's own); a text taken from a file or a
// setting, which the program keeps in Windows-1252, is converted before it is shown.
#pragma once

#include <optional>
#include <string>

namespace tv82 {

// The answer to a question with a Cancel button besides Yes and No.
enum class Answer { Yes, No, Cancel };

class Operator {
public:
    virtual ~Operator() = default;
    virtual void warning(const std::string& text) = 0;      // warning box, OK button
    virtual void message(const std::string& text) = 0;      // plain message, OK button
    virtual bool confirm(const std::string& text) = 0;      // confirmation, Yes / No
    // The question a run asks while it holds the instrument, Yes / No: the one box that
    // may keep a run waiting for the operator (every other box is shown without holding
    // the run, or not asked at all).
    virtual bool runQuestion(const std::string& text) { return confirm(text); }
    // A question before data is replaced, Yes / No, with the warning icon.
    virtual bool warningQuestion(const std::string& text) { return confirm(text); }
    // A question before data is replaced that can also call off what was about to
    // replace it: Yes / No / Cancel, with the warning icon.
    virtual Answer yesNoCancel(const std::string& text) = 0;
    virtual void confirmOk(const std::string& text) = 0;    // confirmation, OK button only
    virtual void information(const std::string& text) = 0;  // information box, OK button
    // Input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& caption,
                                             const std::string& prompt,
                                             const std::string& initial) = 0;
};

}  // namespace tv82
