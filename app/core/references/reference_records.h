// The references and field bindings at the end of a project file, and the
// cleaning and merging of those of an imported file.
//
// Records, to the end of the file:
//   Reference                      Field
//   3,"Short text","Full text"     "KtWzEd1","Aw",3,0
// (a Reference record is num, shortName, Value; a Field record formName,
// fieldName, refNumber, constNum).
#pragma once

#include <cstdint>
#include <string_view>

#include "app/core/references/reference_store.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Appends the records of ProjectRefs and then ProjectFields. Quotes in
// texts are written as "'" and line breaks as blanks. A failure ends the
// writing; what was written stays (the caller decides about the file).
basic::Status WriteReferences(basic::OutputFile& out);

// Reads records up to the end of in. Outside importMode ProjectRefs and
// ProjectFields are cleared and receive the records. In importMode the
// records are read into temporary stores, cleaned by StripConstituentRefs,
// and each remaining reference is added to ProjectRefs under
// ProjectRefs().NextNum(); every remaining incoming binding that cites one
// of them joins ProjectFields citing the new number, replacing the
// project's binding of the same key. A failure (a duplicate key, a bad
// number, a file cut inside a record) ends the reading: outside importMode
// what was read stays, in importMode nothing is merged; failed_record then
// holds the number (from 1) of the record the reading stopped in, 0 when
// the records were read and the merging failed. Items that are neither
// "Reference" nor "Field" are passed over.
basic::Status ReadReferences(basic::InputFile& in, bool importMode, int& failed_record);

// True for the field keys held per constituent ("Dm", "H", "Kow", ...;
// exact comparison).
bool IsConstituentField(std::string_view fieldKey);

// True when a binding of fieldsIn cites num from a field other than fieldKey.
bool RefSharedByOtherField(int16_t num, std::string_view fieldKey, const fields& fieldsIn);

// Drops from an imported file's stores every per-constituent binding, and
// the reference it cites unless a binding of another field also cites it.
void StripConstituentRefs(refs& refsIn, fields& fieldsIn);

}  // namespace sedtrace
