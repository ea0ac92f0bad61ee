// Small helpers of the transport: the one-second timer and the time-out counter on top of it
// (timer.cpp), the self-deleting temporary file and the block-wise line reader
// (temp_file_and_line_stream.cpp).
#pragma once

#include "platform/eventqueue.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo {

// A timer that ticks through the event queue, so its handler runs inside whatever loop pumps
// the queue. A system timer runs only while enabled with a handler and a non-zero interval.
class TmsTimer {
public:
    using TTimerEvent = std::function<void(TmsTimer* Sender)>;

    TmsTimer();
    virtual ~TmsTimer();
    TmsTimer(const TmsTimer&) = delete;
    TmsTimer& operator=(const TmsTimer&) = delete;

    // Milliseconds between ticks: 1000 unless a socket's clock sets its own (0: no system
    // timer runs).
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);

    bool Enabled() const { return FEnabled; }
    // A change restarts or stops the system timer; EOutOfResources "Not enough timers" when
    // none can be had.
    void SetEnabled(bool Value);

    const TTimerEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TTimerEvent Value);

    // Brings the system timer in line with Interval, Enabled and OnTimer.
    void UpdateTimer();

protected:
    // Fires OnTimer.
    virtual void Timer();

private:
    void TimerTick();

    uint32_t FInterval = 1000;
    bool FEnabled = true;
    TTimerEvent FOnTimer;
    TTickTimer FSystemTimer;
};

// A countdown of whole seconds that sets TimedOut when it runs out. Halted after construction.
class TmsTimeCounter {
public:
    TmsTimeCounter();

    TmsTimer& Timer() { return FTimer; }
    int32_t Remaining() const { return FRemaining; }
    int32_t TimeOut() const { return FTimeOut; }
    // Takes effect at the next Start or Reset.
    void SetTimeOut(int32_t Value) { FTimeOut = Value; }
    bool TimedOut() const { return FTimedOut; }

    // Counts down from TimeOut afresh.
    void Start();
    // Halts; Remaining and TimedOut keep their values.
    void Stop();
    // Reloads from TimeOut; a halted counter starts, a running one keeps its tick phase.
    void Reset();
    // One second has passed.
    void Tick(TmsTimer* Sender);

private:
    TmsTimer FTimer;
    int32_t FRemaining = 0;
    int32_t FTimeOut = 60;
    bool FTimedOut = false;
};

// A file stream over a new, empty temporary file: made exclusively in $TMPDIR (else /tmp)
// with a name beginning "ms" and mode 0600, and unlinked at once, so it is gone from the
// folder before anything is written and its space is freed when the stream is destroyed.
class TmsTempFileStream : public TFileStream {
public:
    TmsTempFileStream();

private:
    struct TTempFile {
        int Descriptor;
        std::string Name;
    };
    explicit TmsTempFileStream(TTempFile File);
    static TTempFile MakeTempFile();
};

// A memory stream read back line by line, one block at a time. Fill it, Rewind, then ReadLine
// until Eof. A line longer than a block is a block of its own, never copied: its view is of the
// stream's own bytes.
class TLineStream : public TMemoryStream {
public:
    static constexpr uint16_t BlockSize = 16384;
    // What ReadLine returns once the lines are exhausted: four bytes of code 255.
    static inline const std::string EndMarker = std::string(4, '\xFF');

    void Rewind();
    // Splits the next block into Lines; an incomplete last line is left for the next block.
    void ReadBlock();
    // The next line, or EndMarker (setting Eof) when there is none. The view holds until the
    // next block is read (ReadLine, PassBlock, EnterBlock, Rewind) or the bytes change.
    void ReadLine(std::string_view& Line);
    void ReadLine(std::string& Line);

    // For a reader that takes whole blocks faster than line by line: once the lines in hand
    // are read (AtBlockEnd), NextBlock is the text the next ReadBlock would split; PassBlock
    // reads past all of it, EnterBlock splits it with its first Lines lines read.
    bool AtBlockEnd() const { return FLineIndex + 1 >= LineCount() && !FLastBlock; }
    std::string_view NextBlock() { return CutBlock().Text; }
    void PassBlock();
    void EnterBlock(int Lines);

    // The lines of the block in hand; a line longer than a block is not among them.
    const TStringList& Lines() const { return FLines; }
    int LineIndex() const { return FLineIndex; }
    bool Eof() const { return FEof; }
    bool LastBlock() const { return FLastBlock; }

private:
    struct TBlock {
        std::string_view Text;
        bool Last = false; // no block follows
        bool Long = false; // one line, longer than a block
    };
    TBlock CutBlock();
    int LineCount() const { return FLong ? 1 : FLines.Count(); }

    TStringList FLines;
    // The line ReadLine hands out next, walked to rather than looked up by its index.
    TStringList::TIterator FNextLine;
    // The block in hand is one long line: this view, not FLines.
    bool FLong = false;
    std::string_view FLongLine;
    int FLineIndex = -1;
    bool FEof = false;
    bool FLastBlock = false;
};

} // namespace tarvo
