// The ids other programs know the project, mailbox, link, user, client,
// message, mail-template and saved-search objects by. Each is written here by
// hand as it was published, so that an id changed in the code shows; every
// object is made by its class id and asked for its interface by that id.

#include "FlowTest.h"

namespace {

// Checks a table of classes against their published ids, row by row. The declared constants must
// print as the published text; then an object is made from the published class id, asked for the
// published interface id, and asked whether it gives error information for that interface. One
// test environment serves the whole loop.
struct Case {
  const char* coclass;
  const char* clsid;  // as published
  const char* iid;    // as published
  CLSID declaredClsid;
  IID declaredIid;
};

// Each row holds its ids twice, as text and as the constant from the code, and the test compares
// the two. Type the text of a new row by hand from the published id: text generated from the
// constant would agree with it whatever its value. Keep the braces and capital letters, because
// the comparison is made on the characters.
const Case kCases[] = {
    {"ProjectObj", "{AB531D35-BF7A-4252-A9C2-F79593C3CA95}", "{67C69CBE-64A6-410E-AE3F-F73E928349AE}", CLSID_ProjectObj,
     IProject::iid},
    {"ProjectsObj", "{8D7D8B5C-4A12-48CC-B1F2-7D3ED625E194}", "{E6618F08-FE12-44DE-89FA-5476EC36253F}",
     CLSID_ProjectsObj, IProjects::iid},
    {"EmailObj", "{FE0522B0-C69B-4471-8A2F-C723DD1A2D72}", "{26A6C0B9-70BF-4606-83F7-528E0F3B9331}", CLSID_EmailObj,
     IEmail::iid},
    {"EmailsObj", "{5C3130A8-F672-43FD-97E9-0FB2B5DEC9BD}", "{7DFA1086-0CC5-4FA2-8C02-CD9FBD1A79A5}", CLSID_EmailsObj,
     IEmails::iid},
    {"IndustryLinkObj", "{A4D83AA1-A1F6-4F00-9C68-9EA72AE224E4}", "{D2460DE3-04C6-491D-8071-9944F4405F4E}",
     CLSID_IndustryLinkObj, IIndustryLink::iid},
    {"IndustryLinksObj", "{028FAC87-67BB-4163-9729-FF55AFC11A68}", "{A738F067-2D59-4A47-A7A8-2A3233EAC5CD}",
     CLSID_IndustryLinksObj, IIndustryLinks::iid},
    {"SecLinkObj", "{95E23290-773C-4CCD-9E38-9A95F764F400}", "{F83105F7-C0E5-4E73-8B48-289AC3B1F767}", CLSID_SecLinkObj,
     ISecLink::iid},
    {"SecLinksObj", "{DFE6A712-1B1C-4594-897B-D3ECA5D0F839}", "{F4B4AFEB-4019-4C0B-8F38-32E74E82FBBE}",
     CLSID_SecLinksObj, ISecLinks::iid},
    {"UserObj", "{9AC93A9B-CDF4-4A47-B2C6-DB40344EFEED}", "{13750650-9EED-4511-A11D-2BFAADF50FC6}", CLSID_UserObj,
     IUser::iid},
    {"UsersObj", "{4F9E00AE-0DED-420C-9E18-9C2DE6EE66C8}", "{8C34AD5C-2F9C-4337-8F5E-8CFFB2E7BD09}", CLSID_UsersObj,
     IUsers::iid},
    {"ClientObj", "{D753241F-C438-4398-A646-F31685ED9F77}", "{DC1D3E4D-31BE-4373-B3C6-369E08163342}", CLSID_ClientObj,
     IClient::iid},
    {"ClientsObj", "{A5C4ECB2-4882-42F1-8CD8-DDB330D358EB}", "{E559B14E-D15C-4C81-BC15-1196C02CF964}", CLSID_ClientsObj,
     IClients::iid},
    {"MessageObj", "{E0FE2CF6-A3E2-4165-8F5F-9B27B85727F4}", "{551D901C-7E3D-46DC-BED0-94A9E765C517}", CLSID_MessageObj,
     IMessage::iid},
    {"MessagesObj", "{9CDA5554-6D23-4388-B899-C3700531F322}", "{ECAE4BD8-20AC-48E3-B99D-55302F1F50A1}",
     CLSID_MessagesObj, IMessages::iid},
    {"MailPatternObj", "{76FA4D7C-71D9-4B71-BEE7-A21412548A98}", "{82533116-A3E3-42E6-B240-F7688F8D4739}",
     CLSID_MailPatternObj, IMailPattern::iid},
    {"MailPatternsObj", "{F3A7D025-4377-4C4C-A297-230A5576138C}", "{913E3124-0467-4C11-AAB1-DD2DE5B185E1}",
     CLSID_MailPatternsObj, IMailPatterns::iid},
    {"SofObj", "{DB9B5C5A-A2D9-45DB-A1DB-4C3734C302F3}", "{384AB5EF-A327-4088-A0AB-0422B56504D1}", CLSID_SofObj,
     ISof::iid},
    {"SofsObj", "{5D8EB6E1-D4AD-49AB-8BB1-7F2F3E7D4245}", "{FAFDE81C-711E-447D-AD83-73FAA6888696}", CLSID_SofsObj,
     ISofs::iid},
    {"SofCandidateSkillObj", "{D4272C6E-6756-4F77-BB2A-A992E3A2DF50}", "{354D9B82-BDCD-4F42-9755-E6CBDE8A1A02}",
     CLSID_SofCandidateSkillObj, ISofCandidateSkill::iid},
    {"SofCandidateSkillsObj", "{B0A66FFA-0D1F-4DF7-B035-FE93C5782267}", "{3121B776-88BF-43A9-A39A-F3840E524D64}",
     CLSID_SofCandidateSkillsObj, ISofCandidateSkills::iid},
    {"SofEducationSubjectObj", "{DF5B998E-2C07-4F64-8184-54A9EC8E1F48}", "{D0A86E33-399E-46E1-843F-7D1C4BAE1497}",
     CLSID_SofEducationSubjectObj, ISofEducationSubject::iid},
    {"SofEducationSubjectsObj", "{6FE1CD70-433A-4115-92DF-3F2CB5752BD4}", "{9A729376-1095-41F8-B4BF-FF8587969C6D}",
     CLSID_SofEducationSubjectsObj, ISofEducationSubjects::iid},
    {"SofLocationObj", "{F2105941-1065-4D28-9154-38EB066A88CF}", "{599C84C1-7F81-455F-8739-36E71B87965D}",
     CLSID_SofLocationObj, ISofLocation::iid},
    {"SofLocationsObj", "{87D04940-9CC7-4B73-AE91-79D8C558660F}", "{5BE9D915-F633-4E5E-AC62-2B64B0E78637}",
     CLSID_SofLocationsObj, ISofLocations::iid},
};

// Creation and the interface query use ids parsed from the published text, not the declared
// constants, so they go the way an outside program would.
TEST(InterfaceIdsTest, EachObjectIsMadeByItsClassIdAndAnswersItsInterfaceId) {
  FlowTestEnvironment world;
  for (const auto& c : kCases) {
    // All rows run through the same lines, so the class name is added to each failure message to
    // tell which row failed.
    SCOPED_TRACE(c.coclass);
    const CLSID clsid = GUID::From(c.clsid);
    const IID iid = GUID::From(c.iid);
    // These two comparisons let the test go on after a mismatch, so one run shows every id that
    // differs.
    EXPECT_EQ(c.declaredClsid.ToString(), c.clsid);
    EXPECT_EQ(c.declaredIid.ToString(), c.iid);

    ComPtr<IUnknown> object;
    // The object is first asked for IUnknown, which every COM object has. A failure here therefore
    // concerns the class id, and a failure of the query below concerns the interface id. The check
    // has to stop the test, since a null object would be dereferenced next.
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IUnknown::iid, reinterpret_cast<void**>(object.GetAddressOf())),
        S_OK);
    ComPtr<IUnknown> asked;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(asked.GetAddressOf())), S_OK);
    // The pointer is checked as well as the result, so an S_OK that delivers nothing is caught
    // too.
    EXPECT_TRUE(asked);
    auto errorInfo = QueryTo<ISupportErrorInfo>(object.Get());
    ASSERT_TRUE(errorInfo);
    // The exact value matters: the usual answer for an interface without error information is
    // S_FALSE, which is also a success code and would pass a mere SUCCEEDED test.
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(iid), S_OK);
  }
}

}  // namespace
