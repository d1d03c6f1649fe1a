// Finding an instance's InstanceData: the instance's address plus the offset
// the host wrote into the class's or control's record at registration.
#pragma once

#include "records.h"

namespace vell {

template <class Data>
Data* instanceData(const ClassDefinition& def, HostObject instance) {
    return reinterpret_cast<Data*>(reinterpret_cast<char*>(instance) + def.dataOffset);
}

template <class Data>
Data* instanceData(const ControlDefinition& def, HostObject instance) {
    return reinterpret_cast<Data*>(reinterpret_cast<char*>(instance) + def.dataOffset);
}

} // namespace vell
