// The tab benchmarks' routine names: 20,000 names of 20 to 40 characters, words of a
// controller project joined by "_", the same at every run.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace bench_data {

inline const std::vector<std::u16string>& RoutineNames() {
    static const std::vector<std::u16string> names = [] {
        static const char16_t* words[] = {u"Conveyor", u"Main",   u"Routine", u"Speed", u"Ramp",   u"Safety",
                                          u"Monitor",  u"Valve",  u"Station", u"Pump",  u"Alarm",  u"Fault",
                                          u"Handler",  u"Sorter", u"Line",    u"Motor", u"Filler", u"Capper"};
        std::mt19937 random(2024);
        std::vector<std::u16string> out;
        for (int i = 0; i < 20000; ++i) {
            std::u16string name;
            size_t target = 20 + random() % 21;
            while (name.size() < target) {
                if (!name.empty()) name += u'_';
                name += words[random() % (sizeof(words) / sizeof(words[0]))];
            }
            name.resize(target);
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

}  // namespace bench_data
