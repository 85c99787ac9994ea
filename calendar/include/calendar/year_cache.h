#pragma once
// A table per year, made on first use and kept for the life of the program.
// Any thread may ask: a year's table is made once, under a lock, and then
// read without one. The calendar keeps its terms and lunar years in these,
// and the chart its 置闰 blocks.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace calendar {

template <typename Table>
class YearCache {
public:
    // Years first..last, both included.
    YearCache(int first, int last) : first_(first), slots_(static_cast<std::size_t>(last - first + 1)) {}

    // The table of a year inside the range, made by make(year) the first time.
    template <typename Make>
    const Table& get(int year, Make make) {
        std::atomic<const Table*>& slot = slots_[static_cast<std::size_t>(year - first_)];
        if (const Table* table = slot.load(std::memory_order_acquire)) return *table;
        const std::lock_guard<std::mutex> guard(making_);
        if (const Table* table = slot.load(std::memory_order_relaxed)) return *table;
        owned_.push_back(make(year));
        const Table* table = owned_.back().get();
        slot.store(table, std::memory_order_release);
        return *table;
    }

private:
    int first_;
    std::vector<std::atomic<const Table*>> slots_;
    std::mutex making_;
    std::vector<std::unique_ptr<const Table>> owned_;
};

}  // namespace calendar
