// Seeded random sequences of what a user does, in one year file, with rows
// that go together: every kind of them is recorded (transfers, a loan's
// drawdown and repayment, a Life Insurance advance and buy-up, cheque
// remittances and expense notes, card purchases and a card's statement,
// securities purchases, sales, dividends and moves of shares with fees),
// then changed in the form, re-priced and deleted in the pending list (this
// one or with the following copies), deleted from the account list and
// undone, moved, repeated, re-placed by showing an account (its horizon),
// their securities account's cash account changed; the language may change
// between any two steps. After every step the year file is checked by the
// test's own SQL (wholeness.h: every group whole, a transfer's two sides
// equal, opposite and naming each other's account, every cash and fee row
// of a securities operation there once, each share's count its rows' sum)
// and against what the test recorded: each row that counts in an account is
// one the test foresaw, in that account, for that amount.
//
// TALLORA_LINKED_SEEDS=N runs N more seeds after the fixed ones (from
// TALLORA_LINKED_FIRST on, else from a random one); TALLORA_LINKED_SEED=S
// runs that seed alone; TALLORA_LINKED_SHRINK=0 reports each failure's first
// step without shortening the sequence. A failure names its seed, the step
// and the steps that still fail once every step that can go is dropped.

#include "sequences_world.h"

#include "sequences.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace linkedtest::sequences
{
namespace
{

using testsupport::sequences::Outcome;

constexpr std::size_t kSteps = 60;

std::vector<Step> Draw(std::uint32_t seed, std::size_t count)
{
    std::mt19937 rng(seed);
    // Recording weighs about half, as in a user's day; every action on the
    // rows comes often enough to meet every kind.
    const std::vector<std::pair<Op, int>> weights = {
        {Op::Transfer, 5},      {Op::Loan, 3},          {Op::LifeInsurance, 3},    {Op::Remittance, 2},
        {Op::ExpenseNote, 2},   {Op::Card, 3},          {Op::CardStatement, 2},    {Op::Purchase, 3},
        {Op::Sale, 2},          {Op::Dividend, 2},      {Op::ShareMove, 2},        {Op::FormChange, 5},
        {Op::SecuritiesChange, 3}, {Op::PendingAmount, 4}, {Op::PendingDelete, 4}, {Op::ListDelete, 5},
        {Op::Undo, 2},          {Op::Move, 4},          {Op::Repeat, 4},           {Op::Show, 5},
        {Op::CashAccount, 1},   {Op::Language, 2}};
    std::vector<Step> steps;
    for (std::size_t i = 0; i < count; ++i)
    {
        Step step;
        step.index = i;
        step.op = testsupport::sequences::PickByWeight(rng, weights);
        for (std::uint32_t& value : step.n)
            value = rng();
        steps.push_back(step);
    }
    return steps;
}

// Runs the steps on a new year file, the program starting in French or
// English; stops once stopAt's category failed (any when empty, or none
// when stopAt is "-"). Counts in *acted the steps that found something to
// act on.
Outcome RunSequence(bool french, const std::vector<Step>& steps, const std::string& stopAt = "-",
                    std::map<Op, int>* acted = nullptr)
{
    World world(french);
    Outcome outcome;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        std::vector<std::string> failures;
        if (world.Run(steps[i], &failures) && acted != nullptr)
            ++(*acted)[steps[i].op];
        for (const std::string& line : world.Check())
            failures.push_back(line);
        outcome.Add(i, failures);
        if (stopAt != "-" && (stopAt.empty() ? !outcome.byCategory.empty() : outcome.byCategory.count(stopAt) > 0))
            break;
    }
    return outcome;
}

// A sequence written out step by step: one that found a fault, as the
// shortening left it (its steps keep the place they had in the sequence
// drawn, which sets their amounts and notes).
struct WrittenSequence
{
    const char* what;
    bool french;
    std::vector<Step> steps;
};

Step Found(std::size_t index, Op op, std::vector<std::uint32_t> n)
{
    Step step;
    step.op = op;
    step.index = index;
    for (std::size_t i = 0; i < n.size() && i < 4; ++i)
        step.n[i] = n[i];
    return step;
}

std::vector<WrittenSequence> WrittenSequences()
{
    return {
        // Found when the pending list told a transfer by its instrument or
        // category: a Life Insurance advance's pending side deleted alone.
        {"a Life Insurance advance deleted from the pending list",
         true,
         {Found(1, Op::CardStatement, {3945403792u, 4206684233u, 2097710088u, 385778404u}),
          Found(6, Op::Transfer, {876837974u, 1779125885u, 511510674u, 1271653630u}),
          Found(9, Op::LifeInsurance, {1089153029u, 3550023482u, 1406876416u, 3579824080u}),
          Found(21, Op::Loan, {371624992u, 1335648588u, 478690476u, 2037174149u}),
          Found(27, Op::Show, {2346591261u, 923328728u, 3419406968u, 674443489u}),
          Found(34, Op::PendingDelete, {3187424532u, 2191957152u, 1601053450u, 4127906335u})}},
        // Found when a securities operation's cash row was sought among the
        // booked rows only: gone pending, it stayed behind its trade.
        {"a purchase whose cash row went pending, moved to another securities account",
         false,
         {Found(1, Op::Purchase, {3070111319u, 2615787976u, 2996722482u, 2566484361u}),
          Found(19, Op::Move, {2382593871u, 1086238500u, 2684057563u, 203605051u})}},
        // Found when the list's Move changed the moved row's account only.
        {"a transfer's side moved to a third account",
         true,
         {Found(5, Op::Transfer, {3771485674u, 986026652u, 117628829u, 2295290254u}),
          Found(8, Op::Move, {3075069929u, 4158651785u, 3447817223u, 1346146623u})}},
        // Found when the pending list deleted a securities cash row alone.
        {"a dividend's pending cash row deleted from the pending list",
         false,
         {Found(1, Op::Transfer, {1869695442u, 2081981515u, 1805465960u, 1376693511u}),
          Found(5, Op::Dividend, {2205801220u, 2520273834u, 792163179u, 3091320883u}),
          Found(9, Op::FormChange, {414597151u, 780511682u, 546147920u, 2122958388u}),
          Found(16, Op::PendingDelete, {2188396990u, 2147519571u, 933167200u, 3820459563u})}},
    };
}

TEST(LinkedSequences, EveryWrittenSequenceLeavesTheRowsWhole)
{
    for (const WrittenSequence& sequence : WrittenSequences())
    {
        SCOPED_TRACE(sequence.what);
        World world(sequence.french);
        for (const Step& step : sequence.steps)
        {
            SCOPED_TRACE(Describe(step));
            std::vector<std::string> failures;
            EXPECT_TRUE(world.Run(step, &failures)) << "the step found nothing to act on";
            for (const std::string& line : world.Check())
                failures.push_back(line);
            for (const std::string& line : failures)
                ADD_FAILURE() << line;
        }
    }
}

TEST(LinkedSequences, EveryStepLeavesTheRowsWhole)
{
    const char* shrink = std::getenv("TALLORA_LINKED_SHRINK");
    const bool shorten = shrink == nullptr || std::string(shrink) != "0";
    std::map<Op, int> acted;
    for (std::uint32_t seed :
         testsupport::sequences::Seeds("TALLORA_LINKED", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}))
    {
        const std::vector<Step> steps = Draw(seed, kSteps);
        const bool french = seed % 2 == 1;
        const Outcome outcome = RunSequence(french, steps, shorten ? "-" : "", &acted);
        for (const auto& [category, first] : outcome.byCategory)
        {
            std::ostringstream report;
            report << category << " seed " << seed << " (TALLORA_LINKED_SEED=" << seed << "), starting in "
                   << (french ? "French" : "English") << ", at step " << first.at << ": "
                   << Describe(steps[first.at]) << "\n";
            Outcome::Failure last = first;
            if (shorten)
            {
                const std::vector<Step> shortest = testsupport::sequences::Shorten<Step>(
                    steps, category, &last, [french](const std::vector<Step>& fewer, const std::string& stopAt) {
                        return RunSequence(french, fewer, stopAt);
                    });
                report << shortest.size() << " steps still failing:\n";
                for (const Step& step : shortest)
                    report << "  " << Describe(step) << "\n";
                report << "after the last one:\n";
            }
            for (const std::string& line : last.lines)
                report << "  " << line << "\n";
            ADD_FAILURE() << report.str();
        }
    }
    // The seeds run reach every kind of row and every action.
    if (std::getenv("TALLORA_LINKED_SEED") == nullptr)
        for (int op = 0; op < static_cast<int>(Op::Count); ++op)
        {
            Step step;
            step.op = static_cast<Op>(op);
            EXPECT_GT(acted[step.op], 0) << Describe(step) << " never acted";
        }
    if (std::getenv("TALLORA_LINKED_COUNTS") != nullptr)
        for (const auto& [op, count] : acted)
        {
            Step step;
            step.op = op;
            std::printf("%s acted %d times\n", Describe(step).c_str(), count);
        }
}

} // namespace
} // namespace linkedtest::sequences
