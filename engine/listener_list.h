/*
 * Keeps (event type, handler) pairs in the order they were attached and answers queries by
 * scanning them. Dead handlers stay listed until dropDead, so contains can still find one that has
 * ignores.
 */
#pragma once
// Handlers attached by event type, each at most once.
#include <algorithm>
#include <vector>

#include "engine/event.h"
#include "engine/handler.h"

namespace ke {

class ListenerList {
public:
    // A repeated pair is dropped, so the first one keeps its place in the calling order.
    void add(EventType type, Handler h) {
        if (!contains(type, h)) entries_.push_back({type, std::move(h)});
    }
    void remove(EventType type, const Handler& h) {
        std::erase_if(entries_, [&](const Entry& e) { return e.type == type && e.handler == h; });
    }
    bool contains(EventType type, const Handler& h) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.type == type && e.handler == h; });
    }
    // Dead handlers don't count, so one left behind by a discarded clip doesn't make the type look
    // listened to.
    bool has(EventType type) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [type](const Entry& e) { return e.type == type && e.handler.alive(); });
    }
    // The handlers of a type as they stand, so they may change while these run.
    std::vector<Handler> of(EventType type) const {
        std::vector<Handler> out;
        for (const Entry& e : entries_)
            if (e.type == type) out.push_back(e.handler);
        return out;
    }
    void clear() { entries_.clear(); }
    void dropDead() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler.alive(); });
    }

private:
    struct Entry {
        EventType type;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace ke
