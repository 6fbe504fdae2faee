#pragma once
// Local date and time, counted in ticks of 100 ns from 0001-01-01 00:00:00 (proleptic Gregorian),
// and the span between two of them.

#include <cstdint>
#include <stdexcept>

namespace engine {

struct TimeSpan {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan(static_cast<int64_t>(s * kTicksPerSecond));
    }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    // Whole components, as a duration of days, hours, minutes, seconds.
    int Days() const { return static_cast<int>(ticks / (kTicksPerSecond * 86400)); }
    int Hours() const { return static_cast<int>((ticks / (kTicksPerSecond * 3600)) % 24); }
    int Minutes() const { return static_cast<int>((ticks / (kTicksPerSecond * 60)) % 60); }
    int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
};

class DateTime {
public:
    static constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerSecond * 86400;

    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);
    static constexpr DateTime FromTicks(int64_t ticks) {
        DateTime d;
        d.ticks_ = ticks;
        return d;
    }
    static constexpr DateTime MinValue() { return FromTicks(0); }
    static DateTime MaxValue() { return FromTicks(MaxTicks()); }
    static constexpr int64_t MaxTicks() { return 3'155'378'975'999'999'999LL; }

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const {
        return static_cast<int>((ticks_ / (TimeSpan::kTicksPerSecond * 3600)) % 24);
    }
    int Minute() const {
        return static_cast<int>((ticks_ / (TimeSpan::kTicksPerSecond * 60)) % 60);
    }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / 10'000) % 1000); }
    // 1 for 1 January, up to 366 for 31 December of a leap year.
    int DayOfYear() const;
    // 0 = Sunday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

    DateTime Add(TimeSpan s) const { return FromTicks(ticks_ + s.ticks); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromSeconds(m * 60)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return FromTicks(ticks_ - s.ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    static bool IsLeapYear(int year) {
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    static int DaysInMonth(int year, int month);

private:
    void Civil(int& y, int& m, int& d) const;
    int64_t ticks_ = 0;
};

// The local wall clock, injectable so tests can set the day and the hour.
class Clock {
public:
    using Source = DateTime (*)();
    static DateTime Now();
    // Tests: a fixed time, moved by hand.
    static void SetFixed(DateTime now);
    static void Advance(TimeSpan by);
    // From `from` on, running with the system's clock (a game tried at another day by hand).
    static void StartAt(DateTime from);
    // Back to the system's local time.
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace engine
