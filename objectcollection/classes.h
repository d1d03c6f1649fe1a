// The three class records of VellObjectCollection, registered in this order:
// ObjectCollection, ObjectDictionary, VariantCollection.
#pragma once

#include "hostbinding/records.h"

namespace vell::collection {

// Every handler of the three classes finds its data through this record's offset.
extern ClassDefinition objectCollectionClass;
extern ClassDefinition objectDictionaryClass;
extern ClassDefinition variantCollectionClass;

} // namespace vell::collection
