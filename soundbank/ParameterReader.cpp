/*
 * Reads the parameter-related objects of a bank from a RIFF stream. Each read function finds its
 * chunk, fills the object field by field in file order and closes the chunk, so a failure at any
 * step returns at once through SOUNDBANK_TRY. The list readers hand these per-object reads to
 * readObjectList, which builds the objects in arena blocks. Modulators instead go through
 * readCountedList one shared pointer at a time, because their layout depends on a kind read from
 * the chunk and an unknown kind yields no object.
 */
#include "soundbank/ParameterReader.h"

#include <cmath>
#include <new>

#include "soundbank/BankChunkIds.h"
#include "soundbank/ObjectListReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

// Curve shape 0 is logarithmic around this base; shape 1 is linear.
constexpr float kLogarithmicCurveBase = 32.333336f;
constexpr std::uint32_t kLogarithmicCurveShape = 0;
constexpr std::uint32_t kLinearCurveShape = 1;

Result readModulatorLayout(Modulator& modulator, RiffStream& stream) {
    // Callers pass only kinds below kModulatorLayoutCount, so the index stays inside the table;
    // kind 0 fills all ten values, kind 1 the first two and kind 2 the first four.
    const std::uint32_t valueCount = kModulatorValueCounts[modulator.modulatorKind];
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        SOUNDBANK_TRY(stream.readUInt32(&modulator.values[i]));
    }
    static constexpr std::uint32_t kKindWithTarget = 2;
    if (modulator.modulatorKind == kKindWithTarget) {
        SOUNDBANK_TRY(stream.readGUID(&modulator.target));
    }
    return kResultOk;
}

}  // namespace

// The logarithmic shape scales the parameter by twice the natural log of the base, and the linear
// shape gives 2p + 1; any other shape yields 0. A parameter of 0.5 yields 2.0 on the linear shape,
// and a parameter of 0 yields 0 on the logarithmic shape and 1 on the linear one.
float curvePointDerivedValue(std::uint32_t shape, float shapeParameter) {
    switch (shape) {
        case kLogarithmicCurveShape:
            return 2.0f * shapeParameter * std::log(kLogarithmicCurveBase);
        case kLinearCurveShape:
            return 2.0f * shapeParameter + 1.0f;
        default:
            return 0.0f;
    }
}

Result readPMLO(PMLO& object, RiffStream& stream) {
    ChunkHeader list;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kPMLO, &list));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kPMLOBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&object.id));
    SOUNDBANK_TRY(stream.readGUID(&object.secondGuid));
    SOUNDBANK_TRY(stream.readGUID(&object.thirdGuid));
    SOUNDBANK_TRY(readGuidItems(stream, object.entries));
    // The control GUID chunk follows the body inside the same list, so the body is closed before
    // it is read.
    SOUNDBANK_TRY(stream.closeChunk(body));
    SOUNDBANK_TRY(readGuidListChunk(stream, chunks::kControlGuids, object.controlGuids));
    return stream.closeChunk(list);
}

Result readParameter(Parameter& parameter, RiffStream& stream) {
    ChunkHeader list;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kParameter, &list));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kParameterBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&parameter.id));
    SOUNDBANK_TRY(stream.readBool(&parameter.firstFlag));
    SOUNDBANK_TRY(stream.readUInt32(&parameter.type));
    // Types above kMaxParameterType are refused before the rest of the body is read.
    if (parameter.type > kMaxParameterType) {
        return kResultMalformedData;
    }
    SOUNDBANK_TRY(stream.readString(&parameter.name));
    SOUNDBANK_TRY(stream.readFloat(&parameter.minimum));
    SOUNDBANK_TRY(stream.readFloat(&parameter.maximum));
    // A stored default equal to the largest finite float is kept as read; effectiveDefaultValue
    // maps it to the minimum later.
    SOUNDBANK_TRY(stream.readFloat(&parameter.defaultValue));
    SOUNDBANK_TRY(stream.readUInt32Pair(&parameter.firstValue, &parameter.secondValue));
    SOUNDBANK_TRY(stream.readBool(&parameter.secondFlag));
    SOUNDBANK_TRY(readRecordVector(stream, parameter.guids, [&](Guid& guid) { return stream.readGUID(&guid); }));
    SOUNDBANK_TRY(stream.closeChunk(body));
    // The property list lies after the body chunk, inside the parameter's list.
    SOUNDBANK_TRY(readPropertyList(parameter, stream));
    return stream.closeChunk(list);
}

Result readController(Controller& controller, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kController, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&controller.id));
    SOUNDBANK_TRY(stream.readGUID(&controller.secondGuid));
    SOUNDBANK_TRY(stream.readGUID(&controller.thirdGuid));
    SOUNDBANK_TRY(stream.readGUID(&controller.fourthGuid));
    SOUNDBANK_TRY(stream.readUInt32(&controller.value));
    return stream.closeChunk(chunk);
}

Result readCurve(Curve& curve, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kCurve, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&curve.id));
    SOUNDBANK_TRY(stream.readGUID(&curve.secondGuid));
    SOUNDBANK_TRY(readRecordVector(stream, curve.points, [&](CurvePoint& point) {
        SOUNDBANK_TRY(stream.readUInt32Pair(&point.first, &point.second));
        SOUNDBANK_TRY(stream.readFloat(&point.shapeParameter));
        SOUNDBANK_TRY(stream.readUInt32(&point.shape));
        // The derived value is computed here for each point, because the file does not store it.
        point.derivedValue = curvePointDerivedValue(point.shape, point.shapeParameter);
        return kResultOk;
    }));
    return stream.closeChunk(chunk);
}

Result readMapping(Mapping& mapping, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kMapping, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&mapping.id));
    SOUNDBANK_TRY(readRecordVector(stream, mapping.pairs, [&](MappingPair& pair) {
        return stream.readUInt32Pair(&pair.first, &pair.second);
    }));
    return stream.closeChunk(chunk);
}

Result readModulator(RiffStream& stream, std::shared_ptr<Modulator>& modulator) {
    // The out-parameter must start empty. It is written only at the end, so it stays empty on any
    // failure.
    if (modulator) {
        return kResultInternal;
    }
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kModulator, &chunk));
    Guid id;
    Guid secondGuid;
    std::uint32_t value = 0;
    std::uint32_t kind = 0;
    SOUNDBANK_TRY(stream.readGUID(&id));
    SOUNDBANK_TRY(stream.readGUID(&secondGuid));
    SOUNDBANK_TRY(stream.readUInt32Pair(&value, &kind));
    // The record is opened before the kind is checked, so the same closeRecord and closeChunk end
    // the chunk whether its layout was read or not.
    SOUNDBANK_TRY(stream.openRecord());
    std::shared_ptr<Modulator> read;
    if (kind < kModulatorLayoutCount) {
        try {
            read = std::make_shared<Modulator>();
        } catch (const std::bad_alloc&) {
            return kResultOutOfMemory;
        }
        read->id = id;
        read->secondGuid = secondGuid;
        read->value = value;
        read->modulatorKind = kind;
        SOUNDBANK_TRY(readModulatorLayout(*read, stream));
    }
    SOUNDBANK_TRY(stream.closeRecord());
    SOUNDBANK_TRY(stream.closeChunk(chunk));
    // For an unknown kind `read` is still null, so the caller gets success with no modulator.
    modulator = std::move(read);
    return kResultOk;
}

Result readPMLOList(RiffStream& stream, ObjectArray<PMLO>& objects, ChunkId listType, BankModel&) {
    // Each object's defaults come from its type's default constructor, since no constructor
    // arguments are passed.
    return readObjectList(stream, objects, listType, readPMLO);
}

Result readParameterList(RiffStream& stream, ObjectArray<Parameter>& parameters, ChunkId listType, BankModel&) {
    return readObjectList(stream, parameters, listType, readParameter);
}

Result readControllerList(RiffStream& stream, ObjectArray<Controller>& controllers, ChunkId listType, BankModel&) {
    return readObjectList(stream, controllers, listType, readController);
}

Result readCurveList(RiffStream& stream, ObjectArray<Curve>& curves, ChunkId listType, BankModel&) {
    return readObjectList(stream, curves, listType, readCurve);
}

Result readMappingList(RiffStream& stream, ObjectArray<Mapping>& mappings, ChunkId listType, BankModel&) {
    return readObjectList(stream, mappings, listType, readMapping);
}

Result readModulatorList(RiffStream& stream, ObjectArray<Modulator>& modulators, ChunkId listType, BankModel&) {
    return readCountedList(stream, listType, [&](std::uint32_t count) {
        // The reservation is an upper bound, and skipped modulators leave capacity unused.
        // Modulators read before a failure stay in the array.
        modulators.reserve(modulators.size() + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::shared_ptr<Modulator> modulator;
            SOUNDBANK_TRY(readModulator(stream, modulator));
            // A modulator of an unknown kind is passed over and adds nothing.
            if (modulator) {
                modulators.push_back(std::move(modulator));
            }
        }
        return kResultOk;
    });
}

}  // namespace studio
}  // namespace soundkit
