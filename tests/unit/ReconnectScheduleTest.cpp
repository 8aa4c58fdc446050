// When the sound output tries the audio server again, driven on a clock of our own: each row is
// a run of events at given moments (milliseconds) and the moment the next try is due after each.
#include "media/ReconnectSchedule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pairlume {
namespace {

enum class Event {
    Try,   // an attempt begins
    Ready, // the attempt succeeded
    Fail,  // the attempt failed or the connection was lost
    Ask,   // a sound is asked for while there is no connection
};

struct Step {
    Event event;
    int atMs;
    int dueMs; // when the next try is due afterwards (Fail, Ask)
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

constexpr ReconnectSchedule::Micros Us(int ms) {
    return static_cast<ReconnectSchedule::Micros>(ms) * 1000;
}

TEST(ReconnectScheduleTest, NextTryIsDueWhenThePolicySays) {
    const std::vector<Case> cases = {
        {"a loss long after the last try: half a second later",
         {{Event::Try, 0, 0}, {Event::Ready, 50, 0}, {Event::Fail, 5000, 5500}}},
        {"failures in a row double the wait up to eight seconds",
         {{Event::Try, 0, 0},
          {Event::Ready, 50, 0},
          {Event::Fail, 5000, 5500},
          {Event::Try, 5500, 0},
          {Event::Fail, 7000, 8000},
          {Event::Try, 8000, 0},
          {Event::Fail, 9000, 11000},
          {Event::Try, 11000, 0},
          {Event::Fail, 12000, 16000},
          {Event::Try, 16000, 0},
          {Event::Fail, 17000, 25000},
          {Event::Try, 25000, 0},
          {Event::Fail, 26000, 34000},
          {Event::Try, 34000, 0},
          {Event::Fail, 35000, 43000}}},
        {"a ready connection starts the next loss from half a second again",
         {{Event::Try, 0, 0},
          {Event::Fail, 2000, 2500},
          {Event::Try, 2500, 0},
          {Event::Fail, 4000, 5000},
          {Event::Try, 5000, 0},
          {Event::Ready, 5100, 0},
          {Event::Fail, 9000, 9500},
          {Event::Try, 9500, 0},
          {Event::Fail, 11000, 12000}}},
        {"never two tries less than a second apart",
         {{Event::Try, 0, 0},
          {Event::Fail, 100, 1000},
          {Event::Try, 1000, 0},
          {Event::Fail, 1010, 2010},
          {Event::Try, 2010, 0},
          {Event::Fail, 2020, 4020}}},
        {"a sound asked for brings the next try forward to now",
         {{Event::Try, 0, 0},
          {Event::Fail, 2000, 2500},
          {Event::Try, 2500, 0},
          {Event::Fail, 4000, 5000},
          {Event::Try, 5000, 0},
          {Event::Fail, 6500, 8500},
          {Event::Ask, 7000, 7000}}},
        {"a sound asked for within a second of the last try waits for that second",
         {{Event::Try, 0, 0},
          {Event::Fail, 2000, 2500},
          {Event::Try, 2500, 0},
          {Event::Fail, 3000, 4000},
          {Event::Try, 4000, 0},
          {Event::Fail, 4100, 6100},
          {Event::Ask, 4300, 5000},
          {Event::Ask, 4600, 5000}}},
        {"a sound asked for never puts the next try later",
         {{Event::Try, 0, 0}, {Event::Fail, 5000, 5500}, {Event::Ask, 6000, 5500}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ReconnectSchedule schedule;
        for (const Step& step : row.steps) {
            SCOPED_TRACE(testing::Message() << "at " << step.atMs << " ms");
            switch (step.event) {
            case Event::Try:
                schedule.Tried(Us(step.atMs));
                break;
            case Event::Ready:
                schedule.Reset();
                break;
            case Event::Fail:
                EXPECT_EQ(schedule.Failed(Us(step.atMs)), Us(step.dueMs));
                break;
            case Event::Ask: {
                const ReconnectSchedule::Micros before = schedule.Due();
                EXPECT_EQ(schedule.Asked(Us(step.atMs)), Us(step.dueMs) != before);
                EXPECT_EQ(schedule.Due(), Us(step.dueMs));
                break;
            }
            }
        }
    }
}

// A sound waits half a second at most to be handed over; asked for at 10 s.
TEST(ReconnectScheduleTest, SoundIsFreshForHalfASecond) {
    const struct {
        int nowMs;
        bool fresh;
    } rows[] = {{10000, true}, {10300, true}, {10500, true}, {10501, false}, {12000, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(ReconnectSchedule::IsFresh(Us(10000), Us(row.nowMs)), row.fresh)
            << "handed over at " << row.nowMs << " ms";
    }
}

} // namespace
} // namespace pairlume
