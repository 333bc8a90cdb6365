/*
 * Gives the identifiers by which COM finds this library and its classes. KV_FLOW_CLASS in
 * flow/FlowClassMap.h pastes its argument between CLSID_ and Obj to reach a constant here, and
 * builds the ProgIDs from the same argument, so each name is tied to registered text. This header
 * must therefore be included wherever the macro is used. Registry keys and early-bound clients
 * hold these values, so an id has to stay fixed once its class is in use. The sections hold 18 +
 * 54 + 24 = 96 classes.
 */
#pragma once
// Class identifiers of NLFlow's 96 classes and of its type library.

#include "com/Guid.h"

// kFlowTypeLib in flow/FlowClassMap.h spells this same GUID as text, and KV_FLOW_CLASS puts that
// text into every ClassEntry it makes. The two must change together, or the entries would point to
// a different type library.
inline constexpr GUID LIBID_NLFLOWLib = GUID::From("{F6966D4B-C0A3-42EC-93E9-B64E9C61B0E4}");

// Candidates and their children, statuses, inbox, reports.
inline constexpr CLSID CLSID_CandidateObj = GUID::From("{7CD8AF05-68D8-5291-9355-5FCEB2F6EFC7}");
// One letter separates this from CLSID_CandidateObj, and the compiler accepts either where a CLSID
// is wanted. KV_FLOW_CLASS(Candidates, …) picks this one and registers NLFlow.Candidates.1.
inline constexpr CLSID CLSID_CandidatesObj = GUID::From("{ADE6C01C-D6BD-54D4-868A-63788DC89F66}");
// Has no partner ending in s, like Report, LastModi and NLDbaseVersionInfo further down. The
// section is therefore 7 pairs and 4 single classes, 18 in all.
inline constexpr CLSID CLSID_CandidateFileObj = GUID::From("{C3E0573A-4AF5-52B8-B54E-EE40DC1FBF20}");
inline constexpr CLSID CLSID_CandidateSkillObj = GUID::From("{CBF7534D-33CB-5C09-AB7C-9EAD00689E62}");
inline constexpr CLSID CLSID_CandidateSkillsObj = GUID::From("{4383C522-90B4-517F-81AF-6532E137D8BD}");
inline constexpr CLSID CLSID_CandidateStatusObj = GUID::From("{31BA1C10-2A0E-5617-8193-5966D11F0C85}");
// The double s is part of the public name: the argument CandidateStatuss gives the ProgID
// NLFlow.CandidateStatuss.1. Respelling only this constant would break the macro's lookup, and
// respelling both would change the ProgID that late-bound clients ask for.
inline constexpr CLSID CLSID_CandidateStatussObj = GUID::From("{9C193A50-D88A-4389-91DE-D2EAAC2ED265}");
inline constexpr CLSID CLSID_EmploymentObj = GUID::From("{F088A275-2D88-579E-A7DC-83B73DCC8E4E}");
// CEmployments::kProgId writes its ProgID out by hand, while the macro joins "NLFlow.",
// "Employments" and ".1". Both give NLFlow.Employments.1, and a rename has to reach both.
inline constexpr CLSID CLSID_EmploymentsObj = GUID::From("{C2A3B301-D0F0-5CA0-A5B8-677F9ACCA4F3}");
inline constexpr CLSID CLSID_ExportFieldObj = GUID::From("{D1A6B692-C146-54F3-8213-C7BE47E7CC7B}");
inline constexpr CLSID CLSID_ExportFieldsObj = GUID::From("{B4960E8E-A135-5A63-9F50-E30DF7737414}");
inline constexpr CLSID CLSID_InboxObj = GUID::From("{4A044344-AB39-5FFC-9293-37C2C77D2EE4}");
inline constexpr CLSID CLSID_InboxsObj = GUID::From("{E3EB50FE-728C-5378-8714-2363E12ADBED}");
// The headings in this header are for reading only. What registers a class is its entry in one of
// the four group lists, whichever heading its id stands under.
inline constexpr CLSID CLSID_ReportObj = GUID::From("{CA249C21-816B-41B0-9A70-048B8608B91A}");
inline constexpr CLSID CLSID_BookmarkObj = GUID::From("{D2C2CBDD-AAF0-5CDC-8205-979B72E87258}");
inline constexpr CLSID CLSID_BookmarksObj = GUID::From("{DB0FC9AA-D2ED-5129-A181-6990A27E72D3}");
inline constexpr CLSID CLSID_LastModiObj = GUID::From("{CDDB4F4F-E9B5-4DAC-BC81-49D3DDA66A3C}");
// The macro makes two ProgIDs from one argument, here NLFlow.NLDbaseVersionInfo.1 and, without the
// version, NLFlow.NLDbaseVersionInfo. Both go into the same entry as this CLSID.
inline constexpr CLSID CLSID_NLDbaseVersionInfoObj = GUID::From("{5D4FC883-EF3A-464A-8096-304DAF9816D1}");

// Lookup tables, synonyms and the parser's tables.
inline constexpr CLSID CLSID_CountryObj = GUID::From("{EF1BE56C-52CC-554D-9917-66FB47DDDE7B}");
// Formed by adding a bare s, as are Companys and Industrys below. The macro's argument must follow
// suit: Countries would paste to CLSID_CountriesObj, which is not declared here, and would not
// compile.
inline constexpr CLSID CLSID_CountrysObj = GUID::From("{4C11E187-4836-5DC9-8C9D-C0E36E6E1455}");
inline constexpr CLSID CLSID_CountrySynonymObj = GUID::From("{B0AE3F88-B122-502B-ADCC-B9BEADC4CCA0}");
inline constexpr CLSID CLSID_CountrySynonymsObj = GUID::From("{B279116F-E5CA-5E42-946C-930868E2BDD2}");
inline constexpr CLSID CLSID_CompanyObj = GUID::From("{DE7FB797-633E-54F2-9B0C-96A2FC43F3D1}");
inline constexpr CLSID CLSID_CompanysObj = GUID::From("{227168E1-3735-58FE-BFE8-D127F35FC093}");
inline constexpr CLSID CLSID_CompanySynonymObj = GUID::From("{6F00DBE5-B58E-5977-992C-E26C8D33A919}");
inline constexpr CLSID CLSID_CompanySynonymsObj = GUID::From("{7731EBE4-FC09-5F75-BC3C-4445DB3DB3A6}");
inline constexpr CLSID CLSID_IndustryObj = GUID::From("{62115736-B8A2-5D2A-96F0-1EDB6BD7953D}");
inline constexpr CLSID CLSID_IndustrysObj = GUID::From("{6B04AC45-2B5B-5F55-A9B6-366094B24B03}");
inline constexpr CLSID CLSID_AreaObj = GUID::From("{8D5D7939-A83D-5255-BBF7-03D097EB2FC5}");
inline constexpr CLSID CLSID_AreasObj = GUID::From("{E0B02161-41B8-5BE2-988D-DCD67283EFEF}");
inline constexpr CLSID CLSID_LocationObj = GUID::From("{354FED80-B404-5C2D-B0E2-16C154DA0D74}");
inline constexpr CLSID CLSID_LocationsObj = GUID::From("{ED1DC2D0-C494-4677-AB29-9E74175E0766}");
inline constexpr CLSID CLSID_StateObj = GUID::From("{191F630C-8E9E-55F7-B61E-08530A3709F9}");
inline constexpr CLSID CLSID_StatesObj = GUID::From("{6660E598-E180-429C-82AA-3E482841EBA7}");
inline constexpr CLSID CLSID_EducationObj = GUID::From("{CF2D0290-51DF-5712-999C-F88B60D6A69B}");
inline constexpr CLSID CLSID_EducationsObj = GUID::From("{8F9FE489-BCF0-596A-A82E-098401B8C447}");
// Shortened to Edu, unlike CLSID_EducationObj above, and EduSubSynonym shortens the subject as
// well. The macro's argument has to copy the short form exactly.
inline constexpr CLSID CLSID_EduSynonymObj = GUID::From("{6FF5A9D1-65CE-507C-9A1D-19792BF7594D}");
inline constexpr CLSID CLSID_EduSynonymsObj = GUID::From("{0105E1DC-90C0-5E05-BB6A-4A7ED43BDA78}");
inline constexpr CLSID CLSID_EduSubjectObj = GUID::From("{B8B62925-90E1-57B2-82C8-B008A6307FE3}");
inline constexpr CLSID CLSID_EduSubjectsObj = GUID::From("{8F8132CA-110E-535D-91B3-E11F88BF25A6}");
inline constexpr CLSID CLSID_EduSubSynonymObj = GUID::From("{8AE37D80-73D7-581A-8D09-A7830570629D}");
inline constexpr CLSID CLSID_EduSubSynonymsObj = GUID::From("{29273258-84C8-5A6C-83B2-EA29145E0423}");
inline constexpr CLSID CLSID_FirstNameObj = GUID::From("{084694EC-A4A3-521B-9E21-AB1880A5B299}");
inline constexpr CLSID CLSID_FirstNamesObj = GUID::From("{5B5FC9A5-2F65-5A2D-ABF8-98440A2164A6}");
inline constexpr CLSID CLSID_FirstNameSynonymObj = GUID::From("{A1B912E4-E06B-54BF-87F2-F868639C95AF}");
inline constexpr CLSID CLSID_FirstNameSynonymsObj = GUID::From("{F1C1C053-3987-5480-B29F-696037A50D45}");
inline constexpr CLSID CLSID_TitleObj = GUID::From("{056B1C16-2129-53F5-BC80-A6CDDDE9E91C}");
inline constexpr CLSID CLSID_TitlesObj = GUID::From("{25286E58-0268-5CB5-80C4-D78CA650B51A}");
inline constexpr CLSID CLSID_TitleSynonymObj = GUID::From("{4E63A0C1-C495-5340-B6B9-453B9EC9967E}");
inline constexpr CLSID CLSID_TitleSynonymsObj = GUID::From("{77D0E439-CE6D-576F-8C2C-426863B86B8D}");
inline constexpr CLSID CLSID_MasterSkillObj = GUID::From("{92D64767-8A3A-5DCB-8F38-69299DDF425D}");
inline constexpr CLSID CLSID_MasterSkillsObj = GUID::From("{62FA99A4-C84E-5852-A5A3-281A854E08A8}");
// The stem is Skill here but MasterSkill in the pair above, so a synonym's constant cannot always
// be found by adding Synonym to the class name.
inline constexpr CLSID CLSID_SkillSynonymObj = GUID::From("{77DAFFFB-36EA-5BB7-9ECB-BFBC2B116B33}");
inline constexpr CLSID CLSID_SkillSynonymsObj = GUID::From("{080D256F-6093-5352-9A6D-2E676ACE5CC4}");
inline constexpr CLSID CLSID_LookSkillObj = GUID::From("{68F4CD21-B021-5EDC-8FE9-CBE940119AD0}");
inline constexpr CLSID CLSID_LookSkillsObj = GUID::From("{AEECAB31-1FF0-573B-BACA-7548EB17449F}");
inline constexpr CLSID CLSID_CurrentSkillObj = GUID::From("{0D084734-A1CD-5523-B3CA-B91C364DC383}");
inline constexpr CLSID CLSID_CurrentSkillsObj = GUID::From("{25691EDF-A979-53CF-B5A0-EE43895EFEA5}");
// Six of the seven names behind Server repeat an earlier one; ServerName does not, the nearest
// being FirstName. The ids are separate all the same: to COM, CLSID_CompanyObj and
// CLSID_ServerCompanyObj are unrelated classes.
inline constexpr CLSID CLSID_ServerCompanyObj = GUID::From("{B868099D-38F7-59B8-91FB-873A292BD7CA}");
inline constexpr CLSID CLSID_ServerCompanysObj = GUID::From("{D566B76E-DF38-4FA1-9D16-EA1F1BAA9349}");
inline constexpr CLSID CLSID_ServerCountryObj = GUID::From("{BBE161CF-3F67-5407-8236-7AC23FF85695}");
inline constexpr CLSID CLSID_ServerCountrysObj = GUID::From("{24CB9C74-BB96-4A5F-ADC5-B0AB5B2593DE}");
inline constexpr CLSID CLSID_ServerEducationObj = GUID::From("{D92E7BDF-9654-5E7A-8D4F-B0FB80FD5544}");
inline constexpr CLSID CLSID_ServerEducationsObj = GUID::From("{ABCF3608-A3DF-485C-B472-013470C0941C}");
inline constexpr CLSID CLSID_ServerEduSubjectObj = GUID::From("{6E87EAB8-60AB-561F-835F-87F53D9FAB56}");
inline constexpr CLSID CLSID_ServerEduSubjectsObj = GUID::From("{F956B116-1EE1-4FA0-9393-A40870B13F3A}");
inline constexpr CLSID CLSID_ServerMasterSkillObj = GUID::From("{FAFC22F7-2462-598A-A43E-14DFF03686AB}");
inline constexpr CLSID CLSID_ServerMasterSkillsObj = GUID::From("{04AFF7AF-D779-431C-B5E3-FB4BD400AB68}");
inline constexpr CLSID CLSID_ServerNameObj = GUID::From("{2A9B2CB0-9DF5-5440-8DB9-55636518CCC9}");
inline constexpr CLSID CLSID_ServerNamesObj = GUID::From("{4C305EB8-568C-40A3-9B86-8C22D2583E64}");
inline constexpr CLSID CLSID_ServerTitleObj = GUID::From("{AFC1C7B3-5AED-5D25-B325-E6EE4EA36BE4}");
inline constexpr CLSID CLSID_ServerTitlesObj = GUID::From("{3CF978A5-196E-40FC-AD0C-3089F4CEA5D7}");

// Projects, users, messages and saved searches.
inline constexpr CLSID CLSID_UserObj = GUID::From("{9AC93A9B-CDF4-4A47-B2C6-DB40344EFEED}");
// This section is pairs throughout, 12 × 2 = 24, and so is the one above, 27 × 2 = 54. An odd
// number in either means that a new class came without its partner.
inline constexpr CLSID CLSID_UsersObj = GUID::From("{4F9E00AE-0DED-420C-9E18-9C2DE6EE66C8}");
inline constexpr CLSID CLSID_ClientObj = GUID::From("{D753241F-C438-4398-A646-F31685ED9F77}");
inline constexpr CLSID CLSID_ClientsObj = GUID::From("{A5C4ECB2-4882-42F1-8CD8-DDB330D358EB}");
inline constexpr CLSID CLSID_EmailObj = GUID::From("{FE0522B0-C69B-4471-8A2F-C723DD1A2D72}");
inline constexpr CLSID CLSID_EmailsObj = GUID::From("{5C3130A8-F672-43FD-97E9-0FB2B5DEC9BD}");
inline constexpr CLSID CLSID_IndustryLinkObj = GUID::From("{A4D83AA1-A1F6-4F00-9C68-9EA72AE224E4}");
inline constexpr CLSID CLSID_IndustryLinksObj = GUID::From("{028FAC87-67BB-4163-9729-FF55AFC11A68}");
inline constexpr CLSID CLSID_MailPatternObj = GUID::From("{76FA4D7C-71D9-4B71-BEE7-A21412548A98}");
inline constexpr CLSID CLSID_MailPatternsObj = GUID::From("{F3A7D025-4377-4C4C-A297-230A5576138C}");
inline constexpr CLSID CLSID_MessageObj = GUID::From("{E0FE2CF6-A3E2-4165-8F5F-9B27B85727F4}");
inline constexpr CLSID CLSID_MessagesObj = GUID::From("{9CDA5554-6D23-4388-B899-C3700531F322}");
inline constexpr CLSID CLSID_ProjectObj = GUID::From("{AB531D35-BF7A-4252-A9C2-F79593C3CA95}");
inline constexpr CLSID CLSID_ProjectsObj = GUID::From("{8D7D8B5C-4A12-48CC-B1F2-7D3ED625E194}");
inline constexpr CLSID CLSID_SecLinkObj = GUID::From("{95E23290-773C-4CCD-9E38-9A95F764F400}");
inline constexpr CLSID CLSID_SecLinksObj = GUID::From("{DFE6A712-1B1C-4594-897B-D3ECA5D0F839}");
// Sof is a whole class name and also the start of three longer ones. Pasting works on the full
// argument, so KV_FLOW_CLASS(Sof, …) can mean only CLSID_SofObj.
inline constexpr CLSID CLSID_SofObj = GUID::From("{DB9B5C5A-A2D9-45DB-A1DB-4C3734C302F3}");
inline constexpr CLSID CLSID_SofsObj = GUID::From("{5D8EB6E1-D4AD-49AB-8BB1-7F2F3E7D4245}");
inline constexpr CLSID CLSID_SofCandidateSkillObj = GUID::From("{D4272C6E-6756-4F77-BB2A-A992E3A2DF50}");
inline constexpr CLSID CLSID_SofCandidateSkillsObj = GUID::From("{B0A66FFA-0D1F-4DF7-B035-FE93C5782267}");
inline constexpr CLSID CLSID_SofEducationSubjectObj = GUID::From("{DF5B998E-2C07-4F64-8184-54A9EC8E1F48}");
// The longest name in the table: NLFlow.SofEducationSubjects.1 takes 7 + 20 + 2 = 29 characters,
// within the 39 that COM allows a ProgID.
inline constexpr CLSID CLSID_SofEducationSubjectsObj = GUID::From("{6FE1CD70-433A-4115-92DF-3F2CB5752BD4}");
inline constexpr CLSID CLSID_SofLocationObj = GUID::From("{F2105941-1065-4D28-9154-38EB066A88CF}");
// An id alone registers nothing; a new class also needs an entry in one of the lists that
// AllFlowClasses joins. Keep inline constexpr on additions, so that all source files including
// this header share one definition.
inline constexpr CLSID CLSID_SofLocationsObj = GUID::From("{87D04940-9CC7-4B73-AE91-79D8C558660F}");
