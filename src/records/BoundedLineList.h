// A list of text lines that keeps only the newest ones: the service windows' traffic
// lists, which grow with every frame while logging is on. Once the list holds its
// capacity, each new line drops the oldest, and the number dropped is counted so the
// window can say so. One listener (the window's view) hears every change as it happens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace tv82 {

class BoundedLineList {
public:
    static constexpr size_t DefaultCapacity = 100'000;

    enum class Change {
        Added,          // `count` lines were added at the end
        DroppedOldest,  // `count` lines were removed from the front
        Cleared,        // the list was emptied
    };
    using Listener = std::function<void(Change change, size_t count)>;

    explicit BoundedLineList(size_t capacity = DefaultCapacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    void add(std::string line);
    void clear();
    // A smaller capacity drops the oldest lines at once.
    void setCapacity(size_t capacity);

    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    size_t capacity() const { return capacity_; }
    // Index 0 is the oldest line kept.
    const std::string& operator[](size_t index) const { return lines_[index]; }
    const std::deque<std::string>& lines() const { return lines_; }
    // Lines dropped off the front since the list was last cleared.
    uint64_t dropped() const { return dropped_; }

    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    void dropOldest(size_t count);
    void notify(Change change, size_t count);

    std::deque<std::string> lines_;
    size_t capacity_;
    uint64_t dropped_ = 0;
    Listener listener_;
};

}  // namespace tv82
