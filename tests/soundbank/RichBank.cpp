/*
 * Builds one BankModel in which each list it touches gets at least one object, with fields set to
 * distinct values rather than defaults. Guid numbers are grouped by object: buses 10 to 44,
 * effects 50 to 66, events in the 80s, and so on up to the modulators at 250. Some guids name
 * other objects in the same bank: the send targets return bus 30, the waveform instrument names
 * waveform 230 and the effect instrument names builtin effect 50. Small helpers build the shared
 * parts: two property nodes, a fully set bus, and the instrument common block that every
 * instrument reuses.
 */
#include "tests/soundbank/RichBank.h"

#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {

using namespace soundkit::studio;

namespace {

// Gives a fully set node at firstId and a default node at firstId + 1000. With the ids 1 to 9 used
// below, every map holds one id under 1000 and one at or above it. Only the node guid varies with
// firstId; the guid arrays are the same in every map.
PropertyMap someProperties(std::uint32_t firstId) {
    PropertyNode node;
    node.propertyId = firstId;
    node.firstWord = 9;
    node.secondWord = 4;
    node.guid = makeGuid(900 + firstId);
    node.firstGuids = {makeGuid(901), makeGuid(902)};
    node.secondGuids = {makeGuid(903)};
    PropertyNode second;
    second.propertyId = firstId + 1000;
    return {{node.propertyId, node}, {second.propertyId, second}};
}

// Constructs the object from the given arguments, appends it to the list and returns the shared
// pointer so the caller fills it in place. Buses pass their ModelKind; other objects are built
// with no arguments.
template <typename Object, typename... Arguments>
std::shared_ptr<Object> add(ObjectArray<Object>& objects, Arguments... arguments) {
    objects.push_back(std::make_shared<Object>(arguments...));
    return objects.back();
}

void fillBus(Bus& bus, std::uint32_t number) {
    // Uses guids number to number + 4, so buses numbered 10 apart never share a guid: bus 10 takes
    // 10 to 14, bus 20 takes 20 to 24.
    bus.id = makeGuid(number);
    bus.routing = RoutingRecord{makeGuid(number + 1), 3, 17};
    bus.busFlag = true;
    bus.busMode = 2;
    bus.firstGuids = {makeGuid(number + 2)};
    bus.secondGuids = {makeGuid(number + 3), makeGuid(number + 4)};
    bus.stripFirstValue = 11;
    bus.stripSecondValue = 12;
    bus.limitValue = 64;
    bus.extraValue = 5;
    // Every bus gets property ids 3 and 1003.
    bus.properties = someProperties(3);
}

InstrumentCommon richInstrumentCommon() {
    // The same block, guids 700 to 702 included, is copied into each of the six instruments below.
    InstrumentCommon common;
    common.firstGuid = makeGuid(700);
    common.values[0] = 1;
    common.values[1] = 2;
    common.values[2] = 3;
    common.flag = true;
    common.fourthValue = 4;
    common.volume = 55.5f;
    common.fifthValue = 5;
    common.sixthValue = 6;
    common.instrumentKind = 2;
    common.kindValue = 7;
    common.secondGuid = makeGuid(701);
    common.scale = 0.25f;
    common.seventhValue = 8;
    common.limitValue = 9;
    common.routing = RoutingRecord{makeGuid(702), 0, 3};
    common.laterValues[0] = 21;
    common.laterValues[1] = 22;
    common.laterValues[2] = 23;
    common.laterValues[3] = 24;
    return common;
}

}  // namespace

std::unique_ptr<BankModel> buildRichBank() {
    auto bank = std::make_unique<BankModel>();
    bank->id = makeGuid(1);
    // Each of the eight bytes differs, so a value stored with its bytes in another order would not
    // compare equal.
    bank->infoValue = 0x0102030405060708ull;
    bank->primaryEventCount = 3;
    bank->flags = 2;

    fillBus(*add(bank->inputBuses, ModelKind::InputBus), 10);
    fillBus(*add(bank->groupBuses, ModelKind::GroupBus), 20);
    fillBus(*add(bank->returnBuses, ModelKind::ReturnBus), 30);
    fillBus(*add(bank->masterBuses, ModelKind::MasterBus), 40);

    auto builtin = add(bank->builtinEffects);
    builtin->id = makeGuid(50);
    builtin->mode = 3;
    builtin->effectType = 3;
    builtin->flag = true;
    // One parameter of each value kind, so float, integer, boolean and data parameters are all
    // present.
    builtin->parameters.resize(4);
    builtin->parameters[0].kind = ParameterValueKind::Float;
    builtin->parameters[0].floatValue = 0.75f;
    builtin->parameters[1].kind = ParameterValueKind::Integer;
    builtin->parameters[1].integerValue = -3;
    builtin->parameters[2].kind = ParameterValueKind::Boolean;
    builtin->parameters[2].booleanValue = true;
    builtin->parameters[3].kind = ParameterValueKind::Data;
    builtin->parameters[3].data = {1, 2, 3};
    builtin->properties = someProperties(1);
    auto meter = add(bank->builtinEffects);
    meter->id = makeGuid(51);
    // The meter uses kLoudnessMeterEffectType with its flag false and no parameters or properties,
    // unlike the first builtin effect.
    meter->effectType = kLoudnessMeterEffectType;
    meter->flag = false;

    auto plugin = add(bank->pluginEffects);
    plugin->id = makeGuid(55);
    plugin->mode = 2;
    plugin->pluginName = "gain";
    plugin->secondString = "variant";
    plugin->flag = true;
    plugin->parameters.resize(1);
    plugin->parameters[0].kind = ParameterValueKind::Float;
    plugin->parameters[0].floatValue = 2.0f;

    auto send = add(bank->sendEffects);
    send->id = makeGuid(60);
    send->mode = 0;
    // Guid 30 is the return bus filled above.
    send->sendTarget = makeGuid(30);
    send->sendValue = -6.5f;
    send->flag = true;

    auto scef = add(bank->scefEffects);
    scef->id = makeGuid(65);
    scef->flag = true;
    scef->guids = {makeGuid(66)};
    scef->mode = 9;

    auto vca = add(bank->vcas);
    vca->id = makeGuid(70);
    vca->guids = {makeGuid(71)};
    vca->stripFirstValue = 1;
    vca->stripSecondValue = 2;
    vca->properties = someProperties(5);

    auto event = add(bank->events);
    event->id = makeGuid(80);
    event->secondGuid = makeGuid(81);
    event->thirdGuid = makeGuid(82);
    event->fourthGuid = makeGuid(83);
    event->fifthGuid = makeGuid(84);
    event->firstValue = 1;
    event->secondValue = 2;
    event->invertedFlag = 1;
    event->thirdValue = 3;
    event->guids = {makeGuid(85), makeGuid(86)};
    // One named value has an empty name and a zero value, next to a normal one.
    event->namedValues = {{"priority", 4}, {"", 0}};
    event->namedStrings = {{"note", "text"}};
    event->fourthValue = 44;
    event->lastValue = 55;
    event->properties = someProperties(2);

    auto timeline = add(bank->timelines);
    timeline->id = makeGuid(90);
    timeline->secondGuid = makeGuid(91);
    timeline->firstItems = {{makeGuid(92), 1, 2}};
    timeline->secondItems = {{makeGuid(93), 3, 4}, {makeGuid(94), 5, 6}};
    timeline->values = {7, 8, 9};
    // Names of different lengths, one with a space.
    timeline->namedItems = {{makeGuid(95), 1, "intro"}, {makeGuid(96), 2, "loop section"}};
    SpanItem span;
    span.guid = makeGuid(97);
    span.values[0] = 1;
    // Only the first and fourth span values are set; the middle two keep their defaults.
    span.values[3] = 4;
    timeline->spanItems = {span};
    Transition transition;
    transition.firstGuid = makeGuid(98);
    transition.secondGuid = makeGuid(99);
    transition.firstValue = 1;
    transition.secondValue = 2;
    transition.conditions = {{makeGuid(100), 3, 4}};
    transition.transitionKind = 2;
    transition.kindValue = 5;
    transition.value = 25.0f;
    transition.lastValue = 6;
    transition.flag = true;
    transition.timeline.x = 10;
    transition.timeline.firstPairs = {{makeGuid(101), makeGuid(102)}};
    transition.timeline.firstItems = {{makeGuid(103), 1, 1}};
    transition.timeline.secondItems = {{makeGuid(104), 2, 2}};
    transition.timeline.y = 4;
    transition.timeline.z = 9;
    transition.timeline.secondPairs = {{makeGuid(105), makeGuid(106)}};
    transition.timeline.thirdPairs = {{makeGuid(107), makeGuid(108)}};
    transition.timeline.guid = makeGuid(109);
    // One transition with its nested timeline fully filled, pairs, items and guid included.
    timeline->transitions = {transition};
    timeline->controlGuids = {makeGuid(110)};

    auto pmlo = add(bank->pmlos);
    pmlo->id = makeGuid(120);
    pmlo->secondGuid = makeGuid(121);
    pmlo->thirdGuid = makeGuid(122);
    pmlo->entries = {{makeGuid(123), 1, 2}};
    pmlo->controlGuids = {makeGuid(124)};

    auto parameter = add(bank->parameters);
    parameter->id = makeGuid(130);
    parameter->firstFlag = true;
    parameter->type = 6;
    parameter->name = "Speed";
    parameter->minimum = -10.0f;
    parameter->maximum = 10.0f;
    parameter->defaultValue = 2.5f;
    parameter->firstValue = 1;
    parameter->secondValue = 2;
    parameter->secondFlag = true;
    parameter->guids = {makeGuid(131)};
    parameter->properties = someProperties(7);

    auto controller = add(bank->controllers);
    controller->id = makeGuid(140);
    controller->secondGuid = makeGuid(141);
    controller->thirdGuid = makeGuid(142);
    controller->fourthGuid = makeGuid(143);
    controller->value = 4;

    auto curve = add(bank->curves);
    curve->id = makeGuid(150);
    curve->secondGuid = makeGuid(151);
    // Three points that differ in their first two values and their fourth field.
    curve->points = {{1, 2, 0.5f, 0, 0.0f}, {3, 4, 0.5f, 1, 0.0f}, {5, 6, 0.5f, 2, 0.0f}};

    auto mapping = add(bank->mappings);
    mapping->id = makeGuid(160);
    mapping->pairs = {{1, 2}, {3, 4}};

    auto multi = add(bank->multiInstruments);
    multi->id = makeGuid(170);
    multi->playlist.playMode = 1;
    multi->playlist.secondMode = 0;
    multi->playlist.entries = {{makeGuid(171), 1}, {makeGuid(172), 2}};
    multi->common = richInstrumentCommon();
    multi->properties = someProperties(8);

    auto spit = add(bank->spitInstruments);
    spit->id = makeGuid(180);
    spit->firstValue = 1;
    spit->secondValue = 2;
    spit->firstPair[0] = 0.5f;
    spit->firstPair[1] = 0.75f;
    spit->secondPair[0] = 3;
    spit->secondPair[1] = 4;
    spit->lastValue = 5;
    spit->playlist.playMode = 3;
    spit->playlist.secondMode = 2;
    spit->common = richInstrumentCommon();

    auto programmer = add(bank->programmerInstruments);
    programmer->id = makeGuid(190);
    programmer->text = "dialogue";
    programmer->common = richInstrumentCommon();

    auto eventInstrument = add(bank->eventInstruments);
    eventInstrument->id = makeGuid(200);
    eventInstrument->secondGuid = makeGuid(201);
    eventInstrument->value = 70.0f;
    eventInstrument->references = {{12, makeGuid(202), 1.5f}};
    eventInstrument->common = richInstrumentCommon();

    auto waveformInstrument = add(bank->waveformInstruments);
    waveformInstrument->id = makeGuid(210);
    waveformInstrument->loadingMode = 1;
    // Guid 230 is the id of the waveform added below.
    waveformInstrument->waveform = makeGuid(230);
    waveformInstrument->common = richInstrumentCommon();

    auto effectInstrument = add(bank->effectInstruments);
    effectInstrument->id = makeGuid(220);
    // Guid 50 is the first builtin effect's id.
    effectInstrument->secondGuid = makeGuid(50);
    effectInstrument->common = richInstrumentCommon();

    auto waveform = add(bank->waveforms);
    waveform->id = makeGuid(230);
    waveform->soundDataIndex = 1;
    waveform->subSoundIndex = 2;
    waveform->loadingMode = 2;

    auto snapshot = add(bank->snapshots);
    snapshot->id = makeGuid(240);
    snapshot->value = 3;
    snapshot->overrides = {{7, makeGuid(241), 1, 2}};
    snapshot->flag = true;
    snapshot->enumeratedValue = 6;
    snapshot->lastValue = 50.0f;
    snapshot->properties = someProperties(9);

    // Four modulators cover kinds 0 to 3: kind 0 with ten values, kind 1 with two, kind 2 with
    // four and a target, and kind 3 with only its id and kind set.
    auto modulatorKind0 = add(bank->modulators);
    modulatorKind0->id = makeGuid(250);
    modulatorKind0->secondGuid = makeGuid(251);
    modulatorKind0->value = 1;
    modulatorKind0->modulatorKind = 0;
    modulatorKind0->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto modulatorOther = add(bank->modulators);
    modulatorOther->id = makeGuid(252);
    modulatorOther->modulatorKind = 3;
    auto modulatorKind1 = add(bank->modulators);
    modulatorKind1->id = makeGuid(253);
    modulatorKind1->modulatorKind = 1;
    modulatorKind1->values = {11, 12};
    auto modulatorKind2 = add(bank->modulators);
    modulatorKind2->id = makeGuid(254);
    modulatorKind2->modulatorKind = 2;
    modulatorKind2->values = {21, 22, 23, 24};
    modulatorKind2->target = makeGuid(255);
    return bank;
}

}  // namespace soundbank_test
