#pragma once

#include "soundbank/BankModel.h"
#include "soundbank/ObjectRegistry.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Enters every object of the bank in its kind's manager, array by array in registration order
// (events last); an object already registered by another bank is shared and the bank's slot
// points at it from then on. The first failure stops it.
Result registerObjects(BankModel& bank, ObjectRegistry& registry);

// Hands every object back to its manager: events first, then the other arrays in registration
// order.
Result unregisterObjects(BankModel& bank, ObjectRegistry& registry);

// Old banks (format version 64 and below) keep no count of primary events: events whose fourth
// GUID names a registered object with an empty link slot move to the end, the rest are primary.
Result partitionEvents(BankModel& bank, ObjectRegistry& registry);

// Visits the bank's object arrays in registration order, events last.
template <typename Visitor>
void forEachObjectArray(BankModel& bank, Visitor&& visit) {
    visit(bank.inputBuses);
    visit(bank.groupBuses);
    visit(bank.returnBuses);
    visit(bank.masterBuses);
    visit(bank.builtinEffects);
    visit(bank.pluginEffects);
    visit(bank.sendEffects);
    visit(bank.scefEffects);
    visit(bank.vcas);
    visit(bank.timelines);
    visit(bank.eventInstruments);
    visit(bank.waveformInstruments);
    visit(bank.effectInstruments);
    visit(bank.waveforms);
    visit(bank.multiInstruments);
    visit(bank.spitInstruments);
    visit(bank.programmerInstruments);
    visit(bank.controllers);
    visit(bank.modulators);
    visit(bank.parameters);
    visit(bank.pmlos);
    visit(bank.curves);
    visit(bank.mappings);
    visit(bank.snapshots);
    visit(bank.events);
}

}  // namespace studio
}  // namespace soundkit
