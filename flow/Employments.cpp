/*
 * Describes the employment records as data: one table of names and one of columns, both handed to
 * CandidateChildList, which does the loading and saving. A column's name and its parameter's name
 * may differ, as ManualEmp and Manual do. The id column has no parameter and no getter, so the
 * table only ever stores it into a record.
 */
#include "flow/Employments.h"

namespace {

using Columns = RecordColumns<IEmployment>;
using E = IEmployment;

// Designated initializers must keep the order in which CandidateChildNames declares its members.
const CandidateChildNames kNames{
    .progId = CEmployments::kProgId,
    .sourceFile = "Employments",
    .initMethod = "CEmployments::Init()",
    .updateMethod = "CEmployments::Update()",
    .recordIid = "IID_IEmployment",
    .selectProcedure = "msp_SEmployments",
    .saveProcedure = "msp_IUEmployments",
    .deleteProcedure = "msp_DEmployments",
    .candidateParameter = "CandidateID",
    .candidateRequired = true,
};

// The period's result columns and the parameters of msp_IUEmployments after
// its id and candidate's id, in the procedure's order.
const Columns kEmploymentColumns{
    Columns::Integer("id", nullptr, nullptr, &E::put_Id),
    Columns::Date("begin", "Begin", &E::get_Begin, &E::put_Begin),
    Columns::Date("end", "End", &E::get_End, &E::put_End),
    Columns::Text("Skills", "Skills", &E::get_SkillsA, &E::put_Skills),
    Columns::Text("Title", "Title", &E::get_TitleA, &E::put_Title),
    Columns::Text("Companies", "Companies", &E::get_CompaniesA, &E::put_Companies),
    Columns::Integer("BeginOffset", "BeginOffset", &E::get_BeginOffset, &E::put_BeginOffset),
    Columns::Integer("EndOffset", "EndOffset", &E::get_EndOffset, &E::put_EndOffset),
    Columns::Integer("ManualEmp", "Manual", &E::get_Manual, &E::put_Manual),
    Columns::OutputShort("idret")};

}  // namespace

// The member pointer picks the employments slot of a CandidateBatch, so each kind of child list
// needs its own.
CEmployments::CEmployments() : CandidateChildList(kNames, kEmploymentColumns, &CandidateBatch::employments) {}
