/*
 * Converts between calendar dates and a single tick count, and supplies the current local time,
 * real or substituted. The constructor validates the fields and gets its day number from
 * DaysFromCivil; Year, Month, Day and DayOfYear run the reverse conversion, Civil, on each call.
 * The Clock functions share one mutex-guarded state, which Now consults before it falls back to
 * the system clock.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "engine/core/ProcessTables.h"

namespace engine {
namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian), after H. Hinnant's civil algorithms.
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its year and shifts no later month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months are numbered from March = 0. For 0001-01-01, y is now 0 and doy is (153 * 10 + 2) / 5
    // = 306, which the two offsets below bring to day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFromEpoch1970 = era * 146097 + doe - 719468;
    return daysFromEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

struct FixedClock {
    std::mutex mutex;
    bool fixed = false;
    DateTime now;
    // StartAt: the fixed time runs on from the moment it was set.
    bool running = false;
    std::chrono::steady_clock::time_point setAt;
};

FixedClock& Fixed() {
    static FixedClock c;
    return c;
}

}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // The month is tested before DaysInMonth is called, so the short circuit keeps its own
    // exception from being reached here.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("date or time out of range");
    ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay +
             ((hour * 3600LL + minute * 60LL + second) * 1000LL + millisecond) * 10'000LL;
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Rebases the day count to 0000-03-01, where the 400-year eras begin: tick 0 gives z = 306,
    // which comes out as 1 January of year 1.
    int64_t z = ticks_ / kTicksPerDay - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

DateTime Clock::Now() {
    auto& f = Fixed();
    {
        std::lock_guard lock(f.mutex);
        if (f.fixed && !f.running) return f.now;
        if (f.fixed) {
            // The steady clock measures the elapsed time, so a change to the system's time does
            // not disturb a running substitute.
            auto ran = std::chrono::steady_clock::now() - f.setAt;
            return f.now +
                   TimeSpan(std::chrono::duration_cast<std::chrono::microseconds>(ran).count() *
                            10);
        }
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // A leap second, reported as 60, is folded into 59 because the constructor would throw on it.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec, static_cast<int>(ms));
}

void Clock::SetFixed(DateTime now) {
    auto& f = Fixed();
    std::lock_guard lock(f.mutex);
    f.fixed = true;
    f.running = false;
    f.now = now;
}

void Clock::StartAt(DateTime from) {
    auto& f = Fixed();
    std::lock_guard lock(f.mutex);
    f.fixed = true;
    f.running = true;
    f.now = from;
    f.setAt = std::chrono::steady_clock::now();
}

// Moves the base time only; setAt stays, so a running clock keeps the time it has already run.
void Clock::Advance(TimeSpan by) {
    auto& f = Fixed();
    std::lock_guard lock(f.mutex);
    f.now = f.now + by;
}

void Clock::UseSystem() {
    auto& f = Fixed();
    std::lock_guard lock(f.mutex);
    f.fixed = false;
    f.running = false;
}

// Also true after StartAt, although that time moves.
bool Clock::IsFixed() {
    auto& f = Fixed();
    std::lock_guard lock(f.mutex);
    return f.fixed;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    int day = d;
    // Adds the full months before this one: 1 March 2024 gives 1 + 31 + 29 = 61.
    for (int month = 1; month < m; ++month) day += DaysInMonth(y, month);
    return day;
}

}  // namespace engine

namespace {
const bool kClockTable = engine::RegisterProcessTable([] { engine::Clock::UseSystem(); });
}
