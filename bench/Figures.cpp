/*
 * Compares the measured results with a fixed list of figures and prints them as one table.
 * printFigures has rowFor make a row of text for each figure: it looks up the benchmark and its
 * anchor by name, judges the goal and sets the mark. The column widths come from the finished
 * rows, so nothing is printed before they all exist. The names in the list must match the
 * registered benchmarks, and the part before the slash a group in benchmarkGroups, or the row
 * reads "not run".
 */
#include "bench/Figures.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Times are doubles in nanoseconds, as in Measurement, so a bound of 3 * millisecond is 3e6.
constexpr double microsecond = 1e3, millisecond = 1e6, second = 1e9;
constexpr double megabyte = 1024 * 1024;
constexpr double frameBudget = second / 60;
constexpr double frameBudget120Hz = second / 120;

// Each figure is a benchmark compared with an anchor: another benchmark of the same run, or a fixed
// duration (the frame budget, real time). A goal bounds either the time itself or the ratio to the anchor;
// `speed` figures are device time over real time, whose goal is a lower bound; `memory` figures are bytes.
struct Figure {
    std::string label;
    std::string benchmark;
    std::string anchorName;
    std::string anchorBenchmark; // empty for a fixed anchor
    // Zero means no fixed anchor. A Speed figure needs a value here, since rowFor divides this
    // field, not a measured anchor, by the measured time.
    double anchorNanoseconds = 0;
    enum class Goal { Time, Ratio, Speed, Memory, None } goal = Goal::None;
    // The unit follows the goal: nanoseconds for Time, a multiple of the anchor for Ratio, device
    // time over real time for Speed, bytes for Memory. With None it is not read.
    double bound = 0;
};

const std::vector<Figure>& figures() {
    using Goal = Figure::Goal;
    // The entries are filled by position, so they have to follow the order of Figure's fields. For
    // Speed the bound caps the real time: 3600 s at 20000 times real time allows 180 ms, and 59.5
    // frames a second allow about 16.8 ms a frame.
    static const std::vector<Figure> all = {
        {"Open and close the panel with animation, 8 apps", "device8/openAndClosePanel", "frame budget", "",
         frameBudget, Goal::Time, 1 * millisecond},
        {"Open and close the panel, 200 apps", "device200/openAndClosePanel", "frame budget", "", frameBudget,
         Goal::Time, 3 * millisecond},
        {"Open and close the panel, 1000 apps", "device1000/openAndClosePanel", "frame budget", "",
         frameBudget, Goal::Time, 5 * millisecond},
        {"Peak memory the panel adds, 1000 apps", "device1000/panelMemory", "booted device",
         "device1000/deviceMemory", 0, Goal::Memory, 40 * megabyte},
        {"Settings read of an unchanged file", "settings/readUnchangedFile", "stat of the file",
         "settings/statOfTheFile", 0, Goal::Ratio, 2},
        {"Settings read, an event each, rewritten every 1000", "settings/readInEventsAfterWrites",
         "stat of the file", "settings/statOfTheFile", 0, Goal::Ratio, 2},
        {"Poll tick (preferenceChangesByMe)", "device8/pollTick", "stat of the file",
         "settings/statOfTheFile", 0, Goal::Time, 20 * microsecond},
        {"Fade-timer tick (alphaStatusBar:), panel open", "device8/fadeTick", "stat of the file",
         "settings/statOfTheFile", 0, Goal::Time, 20 * microsecond},
        {"One second of device time, idle", "idle8/oneDeviceSecond", "real time", "", second, Goal::Time,
         5 * microsecond},
        {"One second of device time, panel open", "device8/oneDeviceSecond", "real time", "", second,
         Goal::Time, 30 * microsecond},
        {"One second of device time, locked panel", "locked8/oneDeviceSecond", "real time", "", second,
         Goal::Time, 30 * microsecond},
        {"wait 3600, panel open (device time / real time)", "device8/waitAnHour", "real time", "",
         3600 * second, Goal::Speed, 20000},
        {"Device second, Settings app opened and closed", "supervised/afterTheSettingsApp",
         "SpringBoard alone", "supervised/springBoardAlone", 0, Goal::Ratio, 1.2},
        {"Device second, panel open over the Settings app", "supervised/settingsAppInFront",
         "SpringBoard alone", "supervised/springBoardAlone", 0, Goal::None, 0},
        {"Boot, 1000 apps, warm", "boot/thousandAppsWarm", "real time", "", second, Goal::Time,
         300 * millisecond},
        {"Boot, 1000 apps, cold", "boot/thousandAppsCold", "real time", "", second, Goal::Time,
         1000 * millisecond},
        {"Cached message send, made selector", "runtime/sendMadeSelector", "virtual call",
         "runtime/virtualCall", 0, Goal::Ratio, 1.5},
        {"Cached message send, string literal", "runtime/sendLiteral", "virtual call", "runtime/virtualCall",
         0, Goal::Ratio, 2},
        {"Full iPad screen at scale 2, blur on, panel opening and closing", "device8/fullFrameAnimating",
         "frame budget", "", frameBudget, Goal::Time, frameBudget120Hz},
        {"Full iPad screen at scale 2, blur on, panel open", "device8/fullFrame", "frame budget", "",
         frameBudget, Goal::Time, frameBudget120Hz},
        {"shot PNG encoding, 1536 x 2048", "device8/shotEncoding", "frame budget", "", frameBudget,
         Goal::None, 0},
        {"shot FILE 2 through the supervisor, panel open", "supervisor/shot", "frame budget", "", frameBudget,
         Goal::Time, 45 * millisecond},
        {"Live page while the panel animates: a frame's age when it reaches the tab",
         "live/frameAgeWhilePanelAnimates", "frame budget", "", frameBudget, Goal::Time, frameBudget},
        {"Live page while the panel animates: frames sent a second", "live/framesWhilePanelAnimates",
         "real time", "", second, Goal::Speed, 59.5},
        {"Live page while the panel animates: CPU of the device a second", "live/cpuWhilePanelAnimates",
         "real time", "", second, Goal::Ratio, 0.5},
        {"Live page in chromium while the panel animates: frames the page draws a second",
         "live/browserWhilePanelAnimates", "real time", "", second, Goal::Speed, 59.5},
        {"Live page: a change asked for until its frame reaches the tab", "live/changeReachesTheTab",
         "frame budget", "", frameBudget, Goal::Time, second / 2},
        {"Live page: Ctrl-C with a tab open until serve ends", "live/ctrlCWithATabOpen", "real time", "",
         second, Goal::Time, second / 2},
    };
    return all;
}

// The comparisons are strict, so exactly 1000 ns prints as "1.0 us"; the 60 Hz frame budget comes
// out as "16.67 ms".
std::string duration(double nanoseconds) {
    char text[32];
    if (nanoseconds < microsecond)
        std::snprintf(text, sizeof text, "%.1f ns", nanoseconds);
    else if (nanoseconds < millisecond)
        std::snprintf(text, sizeof text, "%.1f us", nanoseconds / microsecond);
    else if (nanoseconds < second)
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / millisecond);
    else
        std::snprintf(text, sizeof text, "%.2f s", nanoseconds / second);
    return text;
}

std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string goalText(const Figure& figure) {
    switch (figure.goal) {
    case Figure::Goal::Time:
        return "<= " + duration(figure.bound);
    // %g drops trailing zeros: bounds of 2 and 1.5 read "2x" and "1.5x".
    case Figure::Goal::Ratio:
        return "<= " + number("%gx", figure.bound) + " anchor";
    case Figure::Goal::Speed:
        return ">= " + number("%.0fx", figure.bound) + " real time";
    case Figure::Goal::Memory:
        return "<= " + number("%.0f MB", figure.bound / megabyte);
    case Figure::Goal::None:
        return "-";
    }
    return "-";
}

// One line of the table, already as text. The fields stand in column order, which the header row
// and both cells arrays repeat, so a new column changes all of them and the count of widths.
struct Row {
    std::string label, measured, goal, anchor, ratio, mark;
};

// A benchmark that is absent or reports an error is a MISS, unless the figure has no goal. A
// missing anchor fails a Ratio goal, while Time and Memory goals compare the measured value with
// the bound alone and can still be met.
Row rowFor(const Figure& figure, const Measurements& measurements) {
    Row row{figure.label, "", goalText(figure), figure.anchorName, "", ""};
    auto found = measurements.find(figure.benchmark);
    std::optional<double> anchor =
        figure.anchorNanoseconds > 0 ? std::optional(figure.anchorNanoseconds) : std::nullopt;
    if (auto a = measurements.find(figure.anchorBenchmark);
        a != measurements.end() && a->second.error.empty())
        anchor = a->second.nanoseconds;
    if (found == measurements.end() || !found->second.error.empty()) {
        row.measured = found == measurements.end() ? "not run" : "error: " + found->second.error;
        row.mark = figure.goal == Figure::Goal::None ? "" : "MISS";
        return row;
    }
    const double measured = found->second.nanoseconds;
    const double ratio = anchor ? measured / *anchor : NAN;
    // Memory figures carry bytes in the nanoseconds field, for the value and its anchor alike, so
    // both have to be shown as megabytes.
    auto text = [&](double value) {
        return figure.goal == Figure::Goal::Memory ? number("%.1f MB", value / megabyte) : duration(value);
    };
    row.measured = text(measured);
    if (anchor)
        row.anchor += " (" + text(*anchor) + ")";
    // Small ratios switch to scientific notation, as two decimals could show them as 0.00: 5 us
    // against one second reads "5.00e-06".
    row.ratio = anchor ? number(ratio < 0.01 ? "%.2e" : "%.2f", ratio) : "?";
    // A measured figure without a goal passes the branches below untouched and is marked ok.
    bool met = true;
    if (figure.goal == Figure::Goal::Time || figure.goal == Figure::Goal::Memory)
        met = measured <= figure.bound;
    else if (figure.goal == Figure::Goal::Ratio)
        met = anchor && ratio <= figure.bound;
    else if (figure.goal == Figure::Goal::Speed) {
        // An hour of device time run in 150 ms gives 3.6e12 / 1.5e8 = 24000, above a bound of
        // 20000.
        const double speed = figure.anchorNanoseconds / measured;
        row.measured += " (" + number("%.0fx", speed) + ")";
        met = speed >= figure.bound;
    }
    row.mark = met ? "ok" : "MISS";
    return row;
}

// Each width must be at least its cell's length: the padding is an unsigned difference, and a
// negative one would wrap to a huge count.
void printRow(std::ostream& out, const Row& row, const std::vector<std::size_t>& widths) {
    const std::string* cells[] = {&row.label, &row.measured, &row.goal, &row.anchor, &row.ratio, &row.mark};
    out << "|";
    for (std::size_t i = 0; i < widths.size(); ++i)
        out << " " << *cells[i] << std::string(widths[i] - cells[i]->size(), ' ') << " |";
    out << "\n";
}

} // namespace

// Groups run in this order. The slash that runGroup puts after the name keeps it from also
// matching longer names that begin with it.
const std::vector<std::string>& benchmarkGroups() {
    static const std::vector<std::string> groups = {"settings",   "runtime",    "device8", "device200",
                                                    "device1000", "supervisor", "live",    "idle8",
                                                    "locked8",    "supervised", "boot"};
    return groups;
}

int printFigures(const Measurements& measurements, std::ostream& out) {
    std::vector<Row> rows = {{"Figure", "Measured", "Goal", "Anchor", "x anchor", "Mark"}};
    for (const Figure& figure : figures())
        rows.push_back(rowFor(figure, measurements));
    // The header counts towards the widths too, so short values never make a column narrower than
    // its title.
    std::vector<std::size_t> widths(6, 0);
    for (const Row& row : rows) {
        const std::string* cells[] = {&row.label,  &row.measured, &row.goal,
                                      &row.anchor, &row.ratio,    &row.mark};
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max(widths[i], cells[i]->size());
    }
    printRow(out, rows[0], widths);
    out << "|";
    for (std::size_t width : widths)
        out << std::string(width + 2, '-') << "|";
    out << "\n";
    int misses = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        printRow(out, rows[i], widths);
        misses += rows[i].mark == "MISS";
    }
    return misses;
}
