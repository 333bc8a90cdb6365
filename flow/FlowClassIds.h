#pragma once
// Class identifiers of NLFlow's 96 classes and of its type library.

#include "com/Guid.h"

inline constexpr GUID LIBID_NLFLOWLib = GUID::From("{F6966D4B-C0A3-42EC-93E9-B64E9C61B0E4}");

// Candidates and their children, statuses, inbox, reports.
inline constexpr CLSID CLSID_CandidateObj = GUID::From("{7CD8AF05-68D8-5291-9355-5FCEB2F6EFC7}");
inline constexpr CLSID CLSID_CandidatesObj = GUID::From("{ADE6C01C-D6BD-54D4-868A-63788DC89F66}");
inline constexpr CLSID CLSID_CandidateFileObj = GUID::From("{C3E0573A-4AF5-52B8-B54E-EE40DC1FBF20}");
inline constexpr CLSID CLSID_CandidateSkillObj = GUID::From("{CBF7534D-33CB-5C09-AB7C-9EAD00689E62}");
inline constexpr CLSID CLSID_CandidateSkillsObj = GUID::From("{4383C522-90B4-517F-81AF-6532E137D8BD}");
inline constexpr CLSID CLSID_CandidateStatusObj = GUID::From("{31BA1C10-2A0E-5617-8193-5966D11F0C85}");
inline constexpr CLSID CLSID_CandidateStatussObj = GUID::From("{9C193A50-D88A-4389-91DE-D2EAAC2ED265}");
inline constexpr CLSID CLSID_EmploymentObj = GUID::From("{F088A275-2D88-579E-A7DC-83B73DCC8E4E}");
inline constexpr CLSID CLSID_EmploymentsObj = GUID::From("{C2A3B301-D0F0-5CA0-A5B8-677F9ACCA4F3}");
inline constexpr CLSID CLSID_ExportFieldObj = GUID::From("{D1A6B692-C146-54F3-8213-C7BE47E7CC7B}");
inline constexpr CLSID CLSID_ExportFieldsObj = GUID::From("{B4960E8E-A135-5A63-9F50-E30DF7737414}");
inline constexpr CLSID CLSID_InboxObj = GUID::From("{4A044344-AB39-5FFC-9293-37C2C77D2EE4}");
inline constexpr CLSID CLSID_InboxsObj = GUID::From("{E3EB50FE-728C-5378-8714-2363E12ADBED}");
inline constexpr CLSID CLSID_ReportObj = GUID::From("{CA249C21-816B-41B0-9A70-048B8608B91A}");
inline constexpr CLSID CLSID_BookmarkObj = GUID::From("{D2C2CBDD-AAF0-5CDC-8205-979B72E87258}");
inline constexpr CLSID CLSID_BookmarksObj = GUID::From("{DB0FC9AA-D2ED-5129-A181-6990A27E72D3}");
inline constexpr CLSID CLSID_LastModiObj = GUID::From("{CDDB4F4F-E9B5-4DAC-BC81-49D3DDA66A3C}");
inline constexpr CLSID CLSID_NLDbaseVersionInfoObj = GUID::From("{5D4FC883-EF3A-464A-8096-304DAF9816D1}");

// Lookup tables, synonyms and the parser's tables.
inline constexpr CLSID CLSID_CountryObj = GUID::From("{EF1BE56C-52CC-554D-9917-66FB47DDDE7B}");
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
inline constexpr CLSID CLSID_SkillSynonymObj = GUID::From("{77DAFFFB-36EA-5BB7-9ECB-BFBC2B116B33}");
inline constexpr CLSID CLSID_SkillSynonymsObj = GUID::From("{080D256F-6093-5352-9A6D-2E676ACE5CC4}");
inline constexpr CLSID CLSID_LookSkillObj = GUID::From("{68F4CD21-B021-5EDC-8FE9-CBE940119AD0}");
inline constexpr CLSID CLSID_LookSkillsObj = GUID::From("{AEECAB31-1FF0-573B-BACA-7548EB17449F}");
inline constexpr CLSID CLSID_CurrentSkillObj = GUID::From("{0D084734-A1CD-5523-B3CA-B91C364DC383}");
inline constexpr CLSID CLSID_CurrentSkillsObj = GUID::From("{25691EDF-A979-53CF-B5A0-EE43895EFEA5}");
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
inline constexpr CLSID CLSID_UserObj = GUID::From("{50F814FA-9185-5D17-A162-868B71FFEDC8}");
inline constexpr CLSID CLSID_UsersObj = GUID::From("{7111D934-7414-53AB-86F1-89FDC75FA0B2}");
inline constexpr CLSID CLSID_ClientObj = GUID::From("{49985B1D-3B00-5E4C-9FDF-69AFD98F5830}");
inline constexpr CLSID CLSID_ClientsObj = GUID::From("{4A6616CF-F3F0-50DC-B675-788027F9C4E1}");
inline constexpr CLSID CLSID_EmailObj = GUID::From("{3737D520-92C8-5136-96DE-C4C21A38AAFE}");
inline constexpr CLSID CLSID_EmailsObj = GUID::From("{98D43082-CD52-561B-B2E8-FBE0C243DB16}");
inline constexpr CLSID CLSID_IndustryLinkObj = GUID::From("{4094EF58-B7CD-5212-866D-0ADA524D66AA}");
inline constexpr CLSID CLSID_IndustryLinksObj = GUID::From("{237541A6-EF31-56A4-9FA1-182B4AF12A45}");
inline constexpr CLSID CLSID_MailPatternObj = GUID::From("{7F426876-CCBB-50B5-89F8-F6A1118EBF4A}");
inline constexpr CLSID CLSID_MailPatternsObj = GUID::From("{FBF11F43-1F29-51A6-9D24-31FA9B468AFA}");
inline constexpr CLSID CLSID_MessageObj = GUID::From("{143AE2D2-D5FB-5CB5-8FF0-358D219A112D}");
inline constexpr CLSID CLSID_MessagesObj = GUID::From("{CBF5FF94-BD5C-5EBD-961E-3AE0030A747D}");
inline constexpr CLSID CLSID_ProjectObj = GUID::From("{F1327CE3-6477-536E-8CF7-51C3E41F62B3}");
inline constexpr CLSID CLSID_ProjectsObj = GUID::From("{A6302FCA-98EE-574F-8DA3-3C6BCAB33D7F}");
inline constexpr CLSID CLSID_SecLinkObj = GUID::From("{13D7840D-E9B6-5875-B390-9A5FD615046D}");
inline constexpr CLSID CLSID_SecLinksObj = GUID::From("{1D311401-E641-5023-8C86-D0AF2A750734}");
inline constexpr CLSID CLSID_SofObj = GUID::From("{2DF891AD-0B4E-5A9E-9D73-A22211C86C3F}");
inline constexpr CLSID CLSID_SofsObj = GUID::From("{8541A09D-3CF7-50B5-BB53-A2D3A27FF580}");
inline constexpr CLSID CLSID_SofCandidateSkillObj = GUID::From("{BC6242D7-2777-5362-AD66-E5886CD04636}");
inline constexpr CLSID CLSID_SofCandidateSkillsObj = GUID::From("{2EDBB110-EDC3-5146-8317-186C64BB9073}");
inline constexpr CLSID CLSID_SofEducationSubjectObj = GUID::From("{C5BDF7FE-107F-57AD-A257-4362B2535D22}");
inline constexpr CLSID CLSID_SofEducationSubjectsObj = GUID::From("{50BE697D-CE94-5745-B4F8-D6CF3CB61E4B}");
inline constexpr CLSID CLSID_SofLocationObj = GUID::From("{F16ECD37-E7F3-5E57-B84D-F3A8724D7BCC}");
inline constexpr CLSID CLSID_SofLocationsObj = GUID::From("{518AEFF1-722D-5E84-A30A-5E7DBE9ED168}");
