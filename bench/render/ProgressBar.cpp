/*
 * Shows a run's progress as a bar that overwrites itself on a terminal, or as plain lines
 * elsewhere. start sets the amount of work, step changes the text and redraws at once, and advance
 * moves the count but redraws only at intervals. finish wipes the bar and prints a last line.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr int BarWidth = 30;
constexpr int LineWidth = 100; // the bar line is padded to this width so that a shorter one hides a longer
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

} // namespace

ProgressBar::ProgressBar(std::ostream& stream, bool isTerminal) : out(stream), interactive(isTerminal) {}

void ProgressBar::start(long totalUnits)
{
    total = std::max(1L, totalUnits);
    done = 0;
}

void ProgressBar::step(const std::string& text)
{
    current = text;
    if (interactive)
        draw(true);
    else
        out << "dunmor-bench: " << text << std::endl;
}

void ProgressBar::advance(long units)
{
    // Capped at the total, so surplus units leave the bar at 100%.
    done = std::min(total, done + units);
    if (interactive)
        draw(false);
}

void ProgressBar::finish(const std::string& text)
{
    if (interactive)
        out << '\r' << std::string(LineWidth, ' ') << '\r';
    out << "dunmor-bench: " << text << std::endl;
}

std::string ProgressBar::render(long doneUnits, long totalUnits, int width, const std::string& text)
{
    const long safeTotal = std::max(1L, totalUnits);
    const long clamped = std::clamp(doneUnits, 0L, safeTotal);
    // Integer division rounds down: 50 of 200 units at width 30 fill 7 cells and show 25%.
    const int filled = static_cast<int>(clamped * width / safeTotal);
    const int percent = static_cast<int>(clamped * 100 / safeTotal);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(width - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    line += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%  " + text;
    return line;
}

void ProgressBar::draw(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    // The last unit is drawn even within the interval; otherwise the bar could stop short of 100%.
    if (!force && now - lastDraw < RedrawInterval && done < total)
        return;
    lastDraw = now;
    std::string line = render(done, total, BarWidth, current);
    // Cutting the line here also keeps the padding length below from wrapping around.
    if (line.size() > static_cast<std::size_t>(LineWidth))
        line.resize(static_cast<std::size_t>(LineWidth));
    out << '\r' << line << std::string(static_cast<std::size_t>(LineWidth) - line.size(), ' ') << std::flush;
}
