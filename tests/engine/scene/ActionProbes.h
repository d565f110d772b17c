/*
 * Probe actions for scene tests that only record what the action system does to them. Each probe
 * appends start, update and stop entries to a journal that the test owns and passes by reference,
 * so the journal must outlive every probe. The interval probe also keeps each progress value it
 * was given. The fixture pops the shared autorelease pool after each test, which releases probes
 * made by create.
 */
#pragma once

#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxActionInstant.h"
#include "engine/scene/GxActionInterval.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace probes {

// Shared journal of what probe actions were asked to do, as "<name>:start", "<name>:update:<t>",
// "<name>:stop".
using Journal = std::vector<std::string>;

// Progress is written with the stream's default formatting, so 0.5 gives "name:update:0.5".
inline std::string updateEntry(const std::string& name, float progress) {
    std::ostringstream text;
    text << name << ":update:" << progress;
    return text.str();
}

// Interval action that only writes down what happens to it.
class IntervalProbe : public gx::GxActionInterval {
public:
    // Returns an autoreleased probe, so a test that keeps it past the pool drain must retain it.
    static IntervalProbe* create(const std::string& name, float duration, Journal& journal) {
        auto* probe = new IntervalProbe(name, journal);
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }

    void startWithTarget(gx::GxNode* target) override {
        GxActionInterval::startWithTarget(target);
        journal_.push_back(name_ + ":start");
    }
    void update(float progress) override {
        updates.push_back(progress);
        journal_.push_back(updateEntry(name_, progress));
    }
    void stop() override {
        journal_.push_back(name_ + ":stop");
        GxActionInterval::stop();
    }
    // Unlike create, the copy is not autoreleased, and it writes to the same journal under the
    // same name.
    gx::GxObject* copyWithZone(gx::GxZone*) override {
        auto* copy = new IntervalProbe(name_, journal_);
        copy->initWithDuration(getDuration());
        return copy;
    }
    // The reversed probe is a new autoreleased probe whose name ends in a quote, so its entries
    // stay apart from the original's.
    gx::GxFiniteTimeAction* reverse() override { return create(name_ + "'", getDuration(), journal_); }

    std::vector<float> updates;

private:
    IntervalProbe(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

    std::string name_;
    Journal& journal_;
};

// Instant action that only writes down what happens to it.
class InstantProbe : public gx::GxActionInstant {
public:
    static InstantProbe* create(const std::string& name, Journal& journal) {
        auto* probe = new InstantProbe(name, journal);
        probe->autorelease();
        return probe;
    }

    void startWithTarget(gx::GxNode* target) override {
        GxActionInstant::startWithTarget(target);
        journal_.push_back(name_ + ":start");
    }
    void update(float progress) override { journal_.push_back(updateEntry(name_, progress)); }
    void stop() override {
        journal_.push_back(name_ + ":stop");
        GxActionInstant::stop();
    }

private:
    InstantProbe(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

    std::string name_;
    Journal& journal_;
};

// Drains the autorelease pool after every test so leaks show up under the sanitizer.
class PoolDrainingTest : public ::testing::Test {
protected:
    void TearDown() override { gx::GxPoolManager::sharedPoolManager()->pop(); }
};

}  // namespace probes
