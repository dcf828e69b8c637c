#pragma once
// A content registry: records keyed by their whole-number `id`, filled once at
// start-up by the table's registration function and only read afterwards.
// - add() stores a record under its own id; a later record with the same id
//   replaces the earlier one.
// - at() / operator[] of an absent id is a content fault: a console line
//   naming the registry and the id, then ContentError. No record is invented.
// - find() is the quiet form for readers that test first: nullptr if absent.
#include "config/ContentError.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

template <class Record>
class ContentTable {
public:
    explicit ContentTable(std::string name) : name_(std::move(name)) {}

    void add(Record record) {
        const int id = record.id;
        records_.insert_or_assign(id, std::move(record));
    }
    void clear() { records_.clear(); }

    const Record& at(int id) const {
        auto it = records_.find(id);
        if (it == records_.end()) ContentError::raise(name_ + " has no record " + std::to_string(id));
        return it->second;
    }
    const Record& operator[](int id) const { return at(id); }
    const Record* find(int id) const {
        auto it = records_.find(id);
        return it == records_.end() ? nullptr : &it->second;
    }
    bool contains(int id) const { return records_.count(id) != 0; }

    int size() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty(); }
    // Every id, ascending.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& [id, record] : records_) out.push_back(id);
        return out;
    }
    const std::string& name() const { return name_; }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::string name_;
    std::map<int, Record> records_;
};
