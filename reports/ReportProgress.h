#pragma once
// How far a report has got while it is made, printed or saved, and the way to stop it. The
// report code calls the progress at each step it takes (each zone written, each row read
// back, each zone laid out, each page drawn); whoever started the work answers false to stop it. Once stopped,
// it stays stopped, so every later check of the same run says so too.

#include <functional>

namespace quenlo::report {

enum class Step {
    DatabaseFill, // zones written into the report database; done/total count zones
    DatabaseRead, // rows read back from the report database; done/total count zone and pump rows
    Layout,       // zones laid out into pages; done/total count zones (0 of 0 for a report without zones)
    Pages,        // pages drawn; done/total count pages
};

class Progress
{
public:
    // done of total; total 0 when it is not known. False to stop the work.
    using Callback = std::function<bool(Step step, int done, int total)>;

    Progress() = default;
    explicit Progress(Callback callback) : m_callback(std::move(callback)) { }

    // Tells the callback; false once it asked to stop (the callback is not asked again).
    bool operator()(Step step, int done, int total) const
    {
        if (m_stopped)
            return false;
        if (m_callback && !m_callback(step, done, total))
            m_stopped = true;
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    Callback m_callback;
    mutable bool m_stopped = false;
};

} // namespace quenlo::report
