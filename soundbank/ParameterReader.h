#pragma once

#include "soundbank/BankModel.h"
#include "soundbank/ParameterObjects.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

Result readPMLO(PMLO& object, RiffStream& stream);
Result readParameter(Parameter& parameter, RiffStream& stream);
Result readController(Controller& controller, RiffStream& stream);
Result readCurve(Curve& curve, RiffStream& stream);
Result readMapping(Mapping& mapping, RiffStream& stream);
// Allocates the modulator of the chunk's kind; `modulator` stays empty for a kind without a
// layout. kResultInternal when `modulator` already holds one.
Result readModulator(RiffStream& stream, std::shared_ptr<Modulator>& modulator);

// The value a curve point derives from its shape and shape parameter.
float curvePointDerivedValue(std::uint32_t shape, float shapeParameter);

Result readPMLOList(RiffStream& stream, ObjectArray<PMLO>& objects, ChunkId listType, BankModel& bank);
Result readParameterList(RiffStream& stream, ObjectArray<Parameter>& parameters, ChunkId listType, BankModel& bank);
Result readControllerList(RiffStream& stream, ObjectArray<Controller>& controllers, ChunkId listType,
                          BankModel& bank);
Result readCurveList(RiffStream& stream, ObjectArray<Curve>& curves, ChunkId listType, BankModel& bank);
Result readMappingList(RiffStream& stream, ObjectArray<Mapping>& mappings, ChunkId listType, BankModel& bank);
Result readModulatorList(RiffStream& stream, ObjectArray<Modulator>& modulators, ChunkId listType, BankModel& bank);

}  // namespace studio
}  // namespace soundkit
