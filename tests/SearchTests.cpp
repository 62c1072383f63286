/*
 * Exercises findPreviousCopies and the folder choice built on it. The search tests drive the modal
 * search window from juce::Timer callbacks on the message thread, because findPreviousCopies only
 * returns once its search has ended. WindowRecorder samples the window's title and opacity, and
 * SearchWindowDriver clicks, sends keys or presses Cancel on chosen ticks. The FolderChoice tests
 * build real trees under a Wizard, store remembered folders under a target's product and shared
 * keys, and call prepare(). They then compare the proposed folder, the log lines written meanwhile
 * and the install checkbox.
 */
#include "support/TestHelpers.h"
#include "support/Wizard.h"
#include "targets/FindPreviousCopies.h"

#include <gtest/gtest.h>

namespace
{
    // Returns only the lines that action adds to the log. The old text is cut off by its length,
    // and anything after the last newline is dropped, so a trailing line break gives no empty last
    // entry. Example: before "a\n", after "a\nb\nc\n" gives "b\nc\n", trimmed to "b\nc", so the
    // lines are {b, c}.
    juce::StringArray logLinesDuring (Wizard& wizard, const std::function<void()>& action)
    {
        const auto before = wizard.main->getLogText();
        action();
        const auto added = wizard.main->getLogText().substring (before.length());
        return juce::StringArray::fromLines (added.upToLastOccurrenceOf ("\n", false, false));
    }

    // Records what the modal search window shows, from the message thread while a search runs.
    struct WindowRecorder : juce::Timer
    {
        WindowRecorder() { startTimer (5); }
        ~WindowRecorder() override { stopTimer(); }

        void timerCallback() override
        {
            if (auto* window = frontAlertWindow())
            {
                sawWindow = true;
                title = window->getName();
                // Only the highest opacity seen is kept, so a single sample in which the window
                // had become visible would show here; the tests expect it to stay 0.
                maxAlpha = juce::jmax (maxAlpha, window->getAlpha());
            }
        }

        bool sawWindow = false;
        juce::String title;
        float maxAlpha = 0.0f;
    };

    // Calls step every 5 ms, with a tick count, while a search window is modal, until step says stop.
    struct SearchWindowDriver : juce::Timer
    {
        explicit SearchWindowDriver (std::function<bool (juce::AlertWindow&, int)> stepFunction)
            : step (std::move (stepFunction))
        {
            startTimer (5);
        }

        ~SearchWindowDriver() override { stopTimer(); }

        // Ticks count only callbacks that found a window, so tick 0 is the first sample taken
        // while the search window is up. Once step returns false the timer stops, and step is
        // never called again.
        void timerCallback() override
        {
            if (auto* window = frontAlertWindow())
                if (! step (*window, ticks++))
                    stopTimer();
        }

        std::function<bool (juce::AlertWindow&, int)> step;
        int ticks = 0;
    };
}

// Every match below the root is appended after whatever the array already held, and the return
// value counts only the new entries.
TEST (FindPreviousCopies, AppendsEveryMatchOfTheKindAsked)
{
    Wizard wizard;
    for (auto* p : { "tree/a/Warm.qex3", "tree/a/b/notes.TXT", "tree/a/b/.hidden.txt", "tree/c.wav",
                     "tree/d.txt/inside.wav", "tree/e/Cold.qex3_relocated" })
        wizard.make (p);

    struct Case
    {
        int kind;
        const char* patterns;
        juce::StringArray expected;
    };
    // The first case shows case-insensitive matching (notes.TXT by *.txt), hidden files being
    // found, and recursion into sub-folders. The second shows that spaces around a pattern still
    // match. The third shows that a folder named d.txt is found only when directories are asked
    // for, while its inside.wav is still found as a file. The last finds nothing.
    const Case cases[] = {
        { juce::File::findFiles,       "*.qex3;*.qex3_relocated;*.txt", { "tree/a/Warm.qex3", "tree/a/b/notes.TXT", "tree/a/b/.hidden.txt", "tree/e/Cold.qex3_relocated" } },
        { juce::File::findFiles,       " *.wav , 'x;y' ",               { "tree/c.wav", "tree/d.txt/inside.wav" }                                                          },
        { juce::File::findDirectories, "*.txt",                         { "tree/d.txt" }                                                                                   },
        { juce::File::findFiles,       "Lumatrace.vst3",                {}                                                                                                 },
    };

    for (auto& c : cases)
    {
        // A prior entry shows that results are appended; it must still be first afterwards.
        juce::Array<juce::File> results { wizard.path ("already/there") };
        const auto count = findPreviousCopies (results, c.kind, wizard.path ("tree"), true, c.patterns);

        EXPECT_EQ (count, c.expected.size()) << c.patterns;
        ASSERT_EQ (results.size(), c.expected.size() + 1) << c.patterns;
        EXPECT_EQ (results[0], wizard.path ("already/there"));

        juce::StringArray found;
        for (int i = 1; i < results.size(); ++i)
            found.add (results[i].getRelativePathFrom (wizard.host.root));

        // Both lists are sorted because this test does not fix the order in which the search meets
        // the files.
        found.sort (true);
        auto expected = c.expected;
        expected.sort (true);
        EXPECT_EQ (found, expected) << c.patterns;
    }

    juce::Array<juce::File> none;
    // A root that does not exist yields 0 and leaves the array untouched.
    EXPECT_EQ (findPreviousCopies (none, juce::File::findFiles, wizard.path ("missing"), true, "*"), 0);
    EXPECT_TRUE (none.isEmpty());
}

TEST (FindPreviousCopies, ASearchBlocksTheMainWindowWithoutShowingItsWindowForASecond)
{
    Wizard wizard;
    makeEndlessTree (wizard.path ("endless"));
    wizard.main->addToDesktop (0);
    wizard.main->setVisible (true);

    struct ClickCounter : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent&) override { ++clicks; }
        int clicks = 0;
    } counter;

    wizard.main->addMouseListener (&counter, true);

    // A click into the header band, delivered by the window's peer as the system would.
    const auto click = [&] {
        auto* peer = wizard.main->getPeer();
        const auto t = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 20.0f },
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, t);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 20.0f }, {}, 0.0f, 0.0f, t + 1);
    };

    // While the search runs: a click into the main window, then Cancel, well within the first second.
    bool clickedDuringSearch = false;
    WindowRecorder recorder;
    // Tick 0 clicks into the main window; the next tick, about 5 ms later, presses Cancel and
    // stops the driver.
    SearchWindowDriver driver ([&] (juce::AlertWindow& window, int tick) {
        if (tick == 0)
        {
            click();
            clickedDuringSearch = true;
            return true;
        }

        pressCancel (window);
        return false;
    });

    juce::Array<juce::File> results;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The search is cancelled, yet it must return a positive count of copies found before Cancel.
    EXPECT_GT (findPreviousCopies (results, juce::File::findFiles, wizard.path ("endless"), true, "Lumatrace.vst3"), 0);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);

    EXPECT_TRUE (clickedDuringSearch);
    EXPECT_TRUE (recorder.sawWindow);
    EXPECT_EQ (recorder.title, "Search for previously installed Lumatrace.vst3, please wait");
    // The window existed and was modal, yet it was never drawn with any opacity during that first
    // second.
    EXPECT_EQ (recorder.maxAlpha, 0.0f);
    // The click made while the search window was modal never reached the main window or its
    // children.
    EXPECT_EQ (counter.clicks, 0);

    // Past the second at which a long search would show its window, nothing is left behind.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1200);
    // Running the loop past the one-second mark shows that no modal window appears late and none
    // is left behind.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    click();
    // With the search over, the same click now reaches the main window.
    EXPECT_EQ (counter.clicks, 1);

    wizard.main->removeMouseListener (&counter);
    wizard.main->removeFromDesktop();
}

TEST (FindPreviousCopies, KeysNeverEndTheSearchOnlyAClickOnCancelDoes)
{
    Wizard wizard;
    makeEndlessTree (wizard.path ("endless"));

    // Return (as from the key that pressed "I Agree"), Escape and space reach the window the way the
    // system delivers them; then the search must still be running, until Cancel is clicked.
    bool runningAfterKeys = false;
    // Keys go in at tick 0; ticks 1 to 9 only wait (about 45 ms at a 5 ms period), so that any
    // key-triggered close has had time to happen before tick 10 checks.
    SearchWindowDriver driver ([&] (juce::AlertWindow& window, int tick) {
        if (tick == 0)
        {
            for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey, juce::KeyPress::spaceKey })
                window.getPeer()->handleKeyPress (juce::KeyPress (key));

            return true;
        }

        if (tick < 10)
            return true;

        // Passing false counts the window as modal even if another modal component were in front
        // of it.
        runningAfterKeys = window.isCurrentlyModal (false);
        pressCancel (window);
        return false;
    });

    juce::Array<juce::File> results;
    EXPECT_GT (findPreviousCopies (results, juce::File::findFiles, wizard.path ("endless"), true, "Lumatrace.vst3"), 0);
    EXPECT_TRUE (runningAfterKeys);
}

TEST (FindPreviousCopies, CancelInTheWindowKeepsWhatWasFound)
{
    Wizard wizard;
    makeEndlessTree (wizard.path ("endless"));

    float alphaBeforeOneSecond = -1.0f, alphaAfterOneSecond = -1.0f;
    juce::String statusText;

    // At 600 ms the topmost modal component, index 0 in JUCE's modal list, must still be fully
    // transparent.
    juce::Timer::callAfterDelay (600, [&] {
        if (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent (0))
            alphaBeforeOneSecond = window->getAlpha();
    });

    // At 1400 ms the window must be fully shown. Its status text is read, and then Cancel is
    // pressed.
    juce::Timer::callAfterDelay (1400, [&] {
        if (auto* window = frontAlertWindow())
        {
            alphaAfterOneSecond = window->getAlpha();
            statusText = window->getDescription();
            pressCancel (*window);
        }
    });

    juce::Array<juce::File> results;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto count = findPreviousCopies (results, juce::File::findFiles, wizard.path ("endless"), true, "Lumatrace.vst3");
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (alphaBeforeOneSecond, 0.0f);
    EXPECT_EQ (alphaAfterOneSecond, 1.0f);
    // The number after the last ". " in the status text must be positive; for example "… so far.
    // 12" gives 12.
    EXPECT_GT (statusText.fromLastOccurrenceOf (". ", false, false).getIntValue(), 0) << statusText;
    EXPECT_GT (count, 0);
    // The count matches the array's size because the array started empty; every entry is a real
    // match.
    EXPECT_EQ (count, results.size());
    EXPECT_LT (elapsed, 4000.0);

    for (auto& file : results)
        EXPECT_EQ (file.getFileName(), "Lumatrace.vst3");
}

// Each case is named after a step of the VST3, VST or AAX procedure. It gives the files to create,
// an optional remembered folder, the expected proposed folder, the expected log lines and whether
// the row stays ticked. The cases show, among other things, that a copy in the old location wins
// over one in the preferred folder. A folder merely named like the bundle is not taken as one.
// When nothing exists, each procedure falls back in turn to the remembered folder, then to the
// maker folder "Zelvane" below a preferred folder.
TEST (FolderChoice, EachStepOfTheThreeProceduresOnRealTrees)
{
    struct Case
    {
        const char* name;
        const char* target;
        const char* stored;           // remembered folder below the root; empty for none
        juce::StringArray tree;       // files, or folders when ending in "/"
        juce::String expected;        // proposed folder below the root
        juce::StringArray log;
        bool ticked = true;
        bool sharedKeyOnly = false;
    };

    const juce::String vst3 = "Program Files/Common Files/VST3";
    const juce::String bundle = "Lumatrace.vst3/Contents/x86_64-win/Lumatrace.vst3";
    const juce::String steinberg = "Program Files/Steinberg/VSTPlugins";
    const juce::String vstPlugins = "Program Files/VSTPlugins";
    const juce::String vst2 = "Program Files/Common Files/Steinberg/VST2";
    const juce::String avid = "Program Files/Common Files/Avid/Audio/Plug-Ins";

    const Case cases[] = {
        { "VST3 1.1: bundle in the old location", "VST3_64", "Old", { "Old/" + bundle }, "Old", { "Package found in old location" } },
        { "VST3 1.2: file in the old location", "VST3_64", "Old", { "Old/Lumatrace.vst3", vst3 + "/Lumatrace.vst3" }, "Old", { "File found in old location" } },
        { "VST3 1.2: shared key when the product key is empty", "VST3_64", "Old", { "Old/Lumatrace.vst3" }, "Old", { "File found in old location" }, true, true },
        { "VST3 1.3: bundle in a sub-folder of the old location", "VST3_64", "Old", { "Old/Sub/" + bundle }, "Old/Sub", { "Package found after search in old location" } },
        { "VST3 1.4: a folder named like the bundle is no bundle", "VST3_64", "Old", { "Old/Lumatrace.vst3/readme.txt", "Old/Other/Lumatrace.vst3" }, "Old/Other", { "File found after search in old location" } },
        { "VST3 2.1: bundle below the preferred folder", "VST3_64", "Old", { "Old/", vst3 + "/Zelvane/" + bundle }, vst3 + "/Zelvane", { "Package found after search in preferred location" } },
        { "VST3 2.2: file in a sub-folder of the preferred folder", "VST3_64", "Old", { "Old/", vst3 + "/Sub/Lumatrace.vst3" }, vst3 + "/Sub", { "Binary found after search in preferred location" } },
        { "VST3 3: the remembered folder when nothing is found", "VST3_64", "Old", { "Old/", vst3 + "/" }, "Old", {} },
        { "VST3 4: deleted old location, nothing anywhere", "VST3_64", "Gone", {}, vst3 + "/Zelvane", {} },

        { "VST 1.1: file in the old location", "VST_64", "Old", { "Old/Lumatrace.dll", steinberg + "/Lumatrace.dll" }, "Old", { "File found in old location" } },
        { "VST 1.2: file below the old location", "VST_64", "Old", { "Old/Sub/Lumatrace.dll" }, "Old/Sub", {} },
        { "VST 2: the second preferred folder after an empty first", "VST_64", "", { steinberg + "/", vstPlugins + "/Sub/Lumatrace.dll" }, vstPlugins + "/Sub", {} },
        { "VST 3: the remembered folder when nothing is found", "VST_64", "Old", { "Old/", vst2 + "/" }, "Old", {} },
        { "VST 4: the first existing maker folder", "VST_64", "", { steinberg + "/", vst2 + "/Zelvane/" }, vst2 + "/Zelvane", {} },
        { "VST 5: the maker folder of an existing preferred folder", "VST_64", "", { steinberg + "/" }, steinberg + "/Zelvane", {} },
        { "VST 5: the third preferred folder", "VST_64", "Gone", { vst2 + "/" }, vst2 + "/Zelvane", {} },
        { "VST 6: nothing anywhere", "VST_64", "", {}, vstPlugins + "/Zelvane", {} },

        { "AAX 1.1: bundle in the old location", "AAX_64", "Old", { "Old/Lumatrace.aaxplugin/" }, "Old", { "File found in old location" } },
        { "AAX 1.2: bundle below the old location", "AAX_64", "Old", { "Old/Sub/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin" }, "Old/Sub", {} },
        { "AAX 2: bundle below the preferred folder", "AAX_64", "", { avid + "/Zelvane/Lumatrace.aaxplugin/" }, avid + "/Zelvane", {} },
        { "AAX 3: the remembered folder when nothing is found", "AAX_64", "Old", { "Old/", avid + "/" }, "Old", {} },
        { "AAX 4: the maker folder when the Avid folder exists", "AAX_64", "", { avid + "/" }, avid + "/Zelvane", {} },
        { "AAX 5: no Avid folder unticks the row", "AAX_64", "Gone", {}, avid + "/Zelvane", {}, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Wizard wizard (TestPayload::product(), withProgramFiles64);

        for (auto& entry : c.tree)
            wizard.make (entry);

        auto* target = wizard.target (c.target);
        ASSERT_NE (target, nullptr);

        // An empty stored name writes neither key, so the target sees no remembered folder at all.
        if (juce::String (c.stored).isNotEmpty())
        {
            const auto folder = wizard.path (c.stored).getFullPathName();
            // Normally the product key holds the folder and the shared key points at a decoy
            // "Elsewhere", so a case passes only if the product key wins. With sharedKeyOnly, the
            // product key is an empty string and the folder sits under the shared key; this shows
            // the shared key is used when the product key's value is empty.
            wizard.main->getSettings().setValue (target->getProductKey(), c.sharedKeyOnly ? juce::String() : folder);
            wizard.main->getSettings().setValue (target->getSharedKey(), c.sharedKeyOnly ? folder : wizard.path ("Elsewhere").getFullPathName());
        }

        const auto log = logLinesDuring (wizard, [&] { target->prepare(); });

        // For a bundle at Old/Sub/Lumatrace.vst3/Contents/…, the expected folder is Old/Sub: the
        // one that holds the bundle, not the binary inside it.
        EXPECT_EQ (target->folderChooser.getCurrentFile(), wizard.path (c.expected));
        EXPECT_EQ (log, c.log);
        EXPECT_EQ (target->installToggle.getToggleState(), c.ticked);
    }
}

// The order is taken from findPreviousCopies itself, so the test does not depend on how the file
// system lists A, B and C.
TEST (FolderChoice, OfTwoCopiesTheOneTheSearchMeetsFirstWins)
{
    Wizard wizard (TestPayload::product(), withProgramFiles64);
    const auto preferred = wizard.path ("Program Files/Common Files/VST3");

    for (auto* folder : { "A", "B", "C" })
        preferred.getChildFile (folder).getChildFile ("Lumatrace.vst3").create();

    juce::Array<juce::File> order;
    findPreviousCopies (order, juce::File::findFiles, preferred, true, "Lumatrace.vst3");
    ASSERT_EQ (order.size(), 3);

    auto* target = wizard.target ("VST3_64");
    target->prepare();
    // prepare must propose the parent of the first copy the search returned.
    EXPECT_EQ (target->folderChooser.getCurrentFile(), order.getFirst().getParentDirectory());
}
