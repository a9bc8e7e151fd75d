#include "records/BoundedLineList.h"

namespace tv82 {

void BoundedLineList::notify(Change change, size_t count)
{
    if (listener_) listener_(change, count);
}

// Each step is announced as soon as it is made, so a view that counts along stays in step.
void BoundedLineList::dropOldest(size_t count)
{
    if (count == 0) return;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    dropped_ += count;
    notify(Change::DroppedOldest, count);
}

void BoundedLineList::add(std::string line)
{
    if (lines_.size() >= capacity_) dropOldest(lines_.size() - capacity_ + 1);
    lines_.push_back(std::move(line));
    notify(Change::Added, 1);
}

void BoundedLineList::clear()
{
    lines_.clear();
    dropped_ = 0;
    notify(Change::Cleared, 0);
}

void BoundedLineList::setCapacity(size_t capacity)
{
    capacity_ = capacity < 1 ? 1 : capacity;
    if (lines_.size() > capacity_) dropOldest(lines_.size() - capacity_);
}

}  // namespace tv82
