#pragma once
// Interfaces of NLFlow's reference tables: companies, countries, job titles,
// education levels and subjects, first names, master skills and skill
// groups (each with its synonyms), industries, states with their area codes
// and locations, and the read-only lists the resume parser loads.

#include "com/Com.h"
#include "common/PropertyMacros.h"
#include "common/RecordShape.h"

// A record pointing at the entry it belongs to through `SubId`: a synonym (a
// further name of an entry), or a row of a parser list (0 for a main entry).
#define KV_SUBID_RECORD_INTERFACE(name, guid)    \
  struct name : IRecordShape {                   \
    static constexpr IID iid = GUID::From(guid); \
    using Base = IRecordShape;                   \
    KV_PROPERTY(LONG, SubId)                     \
                                                 \
   protected:                                    \
    ~name() = default;                           \
  };

// The synonym list of an entry: Update saves its flagged synonyms under the
// entry's id `lParent`.
#define KV_SYNONYM_LIST_INTERFACE(name, guid)    \
  struct name : ICollectionShape {               \
    static constexpr IID iid = GUID::From(guid); \
    using Base = ICollectionShape;               \
    virtual HRESULT Update(LONG lParent) = 0;    \
                                                 \
   protected:                                    \
    ~name() = default;                           \
  };

// An editable table that loads whole: Init, Update (every flagged record)
// and UpdateItem (the record at position i).
#define KV_TABLE_LIST_INTERFACE(name, guid)      \
  struct name : ICollectionShape {               \
    static constexpr IID iid = GUID::From(guid); \
    using Base = ICollectionShape;               \
    virtual HRESULT Init() = 0;                  \
    virtual HRESULT Update() = 0;                \
    virtual HRESULT UpdateItem(LONG i) = 0;      \
                                                 \
   protected:                                    \
    ~name() = default;                           \
  };

// Records and collections whose interfaces add nothing to the common shape.
#define KV_SHAPE_ONLY_INTERFACE(name, shape, guid) \
  struct name : shape {                            \
    static constexpr IID iid = GUID::From(guid);   \
    using Base = shape;                            \
                                                   \
   protected:                                      \
    ~name() = default;                             \
  };

// A parser list with one load, Init.
#define KV_SERVER_LIST_INTERFACE(name, guid)     \
  struct name : ICollectionShape {               \
    static constexpr IID iid = GUID::From(guid); \
    using Base = ICollectionShape;               \
    virtual HRESULT Init() = 0;                  \
                                                 \
   protected:                                    \
    ~name() = default;                           \
  };

KV_SUBID_RECORD_INTERFACE(ICompanySynonym, "{767FB6A8-F990-4BF9-BC49-E2209812F8C3}")
KV_SYNONYM_LIST_INTERFACE(ICompanySynonyms, "{09429057-66FF-48D9-B4A4-01F5460F52C4}")
KV_SUBID_RECORD_INTERFACE(ICountrySynonym, "{1D235AF3-4BC3-48E8-AC48-6EC91632E712}")
KV_SYNONYM_LIST_INTERFACE(ICountrySynonyms, "{E5BE98DE-A69C-412C-8387-DA5DC5ADCC74}")
KV_SUBID_RECORD_INTERFACE(ITitleSynonym, "{7AF59C80-D826-4D51-8FA5-310D58EEC7E1}")
KV_SYNONYM_LIST_INTERFACE(ITitleSynonyms, "{921330FE-8953-4450-B896-06D2C5009831}")
KV_SUBID_RECORD_INTERFACE(IEduSynonym, "{A422C468-A075-4577-9947-CA08B57CAA19}")
KV_SYNONYM_LIST_INTERFACE(IEduSynonyms, "{3E043CA4-A9B0-47F8-AD87-85E8E5E33A5A}")
KV_SUBID_RECORD_INTERFACE(IEduSubSynonym, "{44D8C4E4-F196-414F-BFB5-969B06D31970}")
KV_SYNONYM_LIST_INTERFACE(IEduSubSynonyms, "{235E9D73-884C-4900-AC63-0583F7D8181A}")
KV_SUBID_RECORD_INTERFACE(IFirstNameSynonym, "{45111160-27E2-424A-83C7-E56B1AE21078}")
KV_SYNONYM_LIST_INTERFACE(IFirstNameSynonyms, "{A40C714A-F114-41BE-BCE7-C52844294371}")
KV_SUBID_RECORD_INTERFACE(ISkillSynonym, "{72E9C2AF-803E-43D2-BA6E-205EBD4D5F4B}")
KV_SYNONYM_LIST_INTERFACE(ISkillSynonyms, "{89894E71-E62E-4909-ADA6-4C7979CFE409}")

// Companies by industry.
struct ICompany : IRecordShape {
  static constexpr IID iid = GUID::From("{573FE58E-F983-4888-B795-3428CF9E3F47}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(IDispatch*, CompanySynonyms)
  KV_PROPERTY(LONG, IndustryId)

 protected:
  ~ICompany() = default;
};

struct ICompanys : ICollectionShape {
  static constexpr IID iid = GUID::From("{3307E46A-8BB2-46B3-8FCB-A13359E8C4CF}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lIndustry) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~ICompanys() = default;
};

// Countries; a country's synonym list can be replaced by another.
struct ICountry : IRecordShape {
  static constexpr IID iid = GUID::From("{D87F61BD-1538-44FA-A38B-762C191D8225}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(IDispatch*, CountrySynonyms)
  virtual HRESULT putref_CountrySynonyms(IDispatch* synonyms) = 0;

 protected:
  ~ICountry() = default;
};

KV_TABLE_LIST_INTERFACE(ICountrys, "{A0C45CED-0530-4BEF-A095-DD8A58A93C13}")

// Job titles by industry.
struct ITitle : IRecordShape {
  static constexpr IID iid = GUID::From("{48939100-5F91-43A7-9A18-1419FDF18B3E}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, IndustryId)
  KV_PROPERTY_GET(IDispatch*, TitleSynonyms)

 protected:
  ~ITitle() = default;
};

struct ITitles : ICollectionShape {
  static constexpr IID iid = GUID::From("{C1AFAFC2-FF90-41B0-85E3-80165F896848}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParent) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~ITitles() = default;
};

// Education levels with their rank `Level`.
struct IEducation : IRecordShape {
  static constexpr IID iid = GUID::From("{6C1C43BE-C16F-40D3-A020-95851DFD5BA4}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(IDispatch*, EduSynonyms)
  KV_PROPERTY(LONG, Level)

 protected:
  ~IEducation() = default;
};

struct IEducations : ICollectionShape {
  static constexpr IID iid = GUID::From("{260806AE-F648-4176-A244-2C09D5A3DA5E}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT Update() = 0;
  // One more than the greatest Level held, never below 0.
  virtual HRESULT GetFreeLevel(LONG* lLevel) = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~IEducations() = default;
};

// Education subjects.
struct IEduSubject : IRecordShape {
  static constexpr IID iid = GUID::From("{4BB83EBB-4DD2-446B-AD2A-9D1A4C4A651D}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(IDispatch*, EduSubSynonyms)

 protected:
  ~IEduSubject() = default;
};

KV_TABLE_LIST_INTERFACE(IEduSubjects, "{82421893-1532-4BD8-8EB4-97DE1B37CB13}")

// First names.
struct IFirstName : IRecordShape {
  static constexpr IID iid = GUID::From("{2C737C0C-EE75-4C51-A40E-8C0D2C5A60A7}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(IDispatch*, FirstNameSynonyms)

 protected:
  ~IFirstName() = default;
};

KV_TABLE_LIST_INTERFACE(IFirstNames, "{D71D8686-FC8B-41FA-8F3B-18E57A031CF3}")

// Master skills by industry. A skill group is a master skill whose GroupId is
// its own Id; a member carries the group's Id, a skill of no group 0.
struct IMasterSkill : IRecordShape {
  static constexpr IID iid = GUID::From("{BD81E16A-FEA0-44A2-B68B-945EC85E99F0}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, GroupId)
  KV_PROPERTY(LONG, IndustryId)
  KV_PROPERTY_GET(IDispatch*, SkillSynonyms)
  KV_PROPERTY(LONG, Group)

 protected:
  ~IMasterSkill() = default;
};

struct IMasterSkills : ICollectionShape {
  static constexpr IID iid = GUID::From("{EF772CF3-516F-4DDF-89AC-5697740C5680}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParent) = 0;
  virtual HRESULT Update() = 0;
  // The loaded skills in no group (LookSkillsObj, refilled on every read).
  KV_PROPERTY_GET(IDispatch*, AvailableSkills)
  // The members of the group lLookId (CurrentSkillsObj, refilled on every read).
  virtual HRESULT get_CurrentSkills(LONG lLookId, IDispatch** value) = 0;
  // Frees the members of group lId in memory: GroupId 0, Edit 1.
  virtual HRESULT ResetGroup(LONG lId) = 0;
  // Saves the new skill group at lItem; any other record is left alone.
  virtual HRESULT UpdateItem(LONG lItem) = 0;
  virtual HRESULT UpdateOne(LONG i) = 0;
  // Stores the skill group at lItem (new or renamed) and the group of every
  // entry of pMembers (ICurrentSkills: a member, or freed when its Del is
  // set), in that order, in one transaction: all of it or nothing.
  virtual HRESULT SaveGroup(LONG lItem, IDispatch* pMembers) = 0;

 protected:
  ~IMasterSkills() = default;
};

// The entries of the two views of the group dialog: Id, Name and, in Item,
// the skill's position in its master-skill collection.
KV_SHAPE_ONLY_INTERFACE(ILookSkill, IRecordShape, "{BCBB7F56-BF5B-4105-84BE-5BC4320058AF}")
KV_SHAPE_ONLY_INTERFACE(ILookSkills, ICollectionShape, "{2D152393-CFA8-48D1-A6D5-6ACCB26758A6}")
KV_SHAPE_ONLY_INTERFACE(ICurrentSkill, IRecordShape, "{0F2369B6-F946-4022-9821-E4CCDDE83B2B}")
KV_SHAPE_ONLY_INTERFACE(ICurrentSkills, ICollectionShape, "{DBABEFC6-E8BD-4D0E-A34F-67D76C6E3E61}")

// Industries; Status 1 when the industry takes part in resume parsing.
struct IIndustry : IRecordShape {
  static constexpr IID iid = GUID::From("{210FC7A0-6A29-43B7-A729-63122A021311}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, Status)

 protected:
  ~IIndustry() = default;
};

struct IIndustrys : ICollectionShape {
  static constexpr IID iid = GUID::From("{931345C8-DDD4-4D22-BFF3-887C346EFFC4}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lProject) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG lItem) = 0;

 protected:
  ~IIndustrys() = default;
};

// A state's telephone area codes: Name is the code.
KV_SHAPE_ONLY_INTERFACE(IArea, IRecordShape, "{13CFA59A-29B6-40B3-80D9-6067A0641C27}")

struct IAreas : ICollectionShape {
  static constexpr IID iid = GUID::From("{6621D2E7-FDD2-48A4-91DD-E06C4E0AC8AC}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lState) = 0;
  virtual HRESULT Update(LONG lStateId) = 0;

 protected:
  ~IAreas() = default;
};

// A place within a state. ZipCode is the five-character ZIP code as text.
struct ILocation : IRecordShape {
  static constexpr IID iid = GUID::From("{D7326769-FC0B-4D30-9DA5-34A374491C3D}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(ZipCode)
  KV_PROPERTY(LONG, Mark)
  KV_PROPERTY(LONG, State)
  KV_BSTR_PROPERTY(ParseName)
  KV_BSTR_PROPERTY_GET(ParseNameA)
  KV_BSTR_PROPERTY(ShortName)

 protected:
  ~ILocation() = default;
};

struct ILocations : ICollectionShape {
  static constexpr IID iid = GUID::From("{6A4385C9-BE7E-4821-962D-5A5F1FA2BD4F}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT Update(LONG lState) = 0;
  virtual HRESULT GetRowSQL(Bstr* pVal) = 0;

 protected:
  ~ILocations() = default;
};

// States with their locations and (loaded on first read) area codes.
struct IState : IRecordShape {
  static constexpr IID iid = GUID::From("{71F0BF58-3C59-4AB9-B290-3DF03446FE36}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(FullName)
  KV_BSTR_PROPERTY(ShortName)
  KV_PROPERTY_GET(IDispatch*, Locations)
  KV_BSTR_PROPERTY_GET(FullNameA)
  KV_BSTR_PROPERTY_GET(ShortNameA)
  KV_PROPERTY_GET(IDispatch*, Areas)
  KV_PROPERTY(LONG, ChangedAreas)

 protected:
  ~IState() = default;
};

KV_TABLE_LIST_INTERFACE(IStates, "{27FB4D07-27FC-48ED-8777-5BF5A7B351AF}")

// The parser's read-only lists: main entries (SubId 0) and their synonyms
// (SubId = the Id of their main entry) side by side.
struct IServerCompany : IRecordShape {
  static constexpr IID iid = GUID::From("{C6CF921E-30DF-4F2A-AA8F-0D0020D28ED3}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, SubId)
  KV_PROPERTY(LONG, IndustryId)

 protected:
  ~IServerCompany() = default;
};

KV_SUBID_RECORD_INTERFACE(IServerCountry, "{9A9193DA-A44B-4783-8A68-93101A7B413F}")

struct IServerEducation : IRecordShape {
  static constexpr IID iid = GUID::From("{D12E72D3-A5D2-4931-BB84-D607F57F8267}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, SubId)
  KV_PROPERTY(LONG, Level)

 protected:
  ~IServerEducation() = default;
};

KV_SUBID_RECORD_INTERFACE(IServerEduSubject, "{919692CA-2A16-4F59-AEED-E6BC7F20503F}")

struct IServerMasterSkill : IRecordShape {
  static constexpr IID iid = GUID::From("{A2612A9B-1399-4E67-9E46-A409C5247077}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, GroupId)
  KV_PROPERTY(LONG, IndustryId)
  KV_PROPERTY(LONG, SubId)
  KV_PROPERTY(LONG, Select)
  KV_PROPERTY(LONG, Must)
  KV_PROPERTY(double, Exp)
  KV_PROPERTY(double, Last)

 protected:
  ~IServerMasterSkill() = default;
};

KV_SUBID_RECORD_INTERFACE(IServerName, "{D42F7CC1-2A4B-4D17-B909-0B8B4780C327}")

struct IServerTitle : IRecordShape {
  static constexpr IID iid = GUID::From("{68B54E11-BCEF-46E7-B70B-8DBBFC5A2F90}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, SubId)
  KV_PROPERTY(LONG, IndustryId)

 protected:
  ~IServerTitle() = default;
};

KV_SERVER_LIST_INTERFACE(IServerCompanys, "{F8017D9C-6FD5-4CC9-BC34-6ABB362FC6A9}")
KV_SERVER_LIST_INTERFACE(IServerCountrys, "{27D180B1-4770-4415-A126-1AA92041385A}")
KV_SERVER_LIST_INTERFACE(IServerEducations, "{7C0E2F73-4F38-47D3-A579-D34050C9BE06}")
KV_SERVER_LIST_INTERFACE(IServerNames, "{0CFE64FD-D5C5-4378-B3E6-7E032A9A6DF9}")
KV_SERVER_LIST_INTERFACE(IServerTitles, "{79FD8920-5E24-43AB-9994-E8AFE77321AD}")

struct IServerEduSubjects : ICollectionShape {
  static constexpr IID iid = GUID::From("{00CC5892-B277-4C16-9C4E-A5E7D11936DE}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  // Every subject once per row of the editable subjects' load: Id and Name.
  virtual HRESULT InitLineUdf() = 0;

 protected:
  ~IServerEduSubjects() = default;
};

struct IServerMasterSkills : ICollectionShape {
  static constexpr IID iid = GUID::From("{A4F1F267-566A-47F8-9DA1-1CBC3284F457}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  // The skills (shRegim 0) or the skill groups (any other value) of industry lProjectId.
  virtual HRESULT InitLine(LONG lProjectId, SHORT shRegim) = 0;
  // The members of skill group lId.
  virtual HRESULT InitGroup(LONG lId) = 0;

 protected:
  ~IServerMasterSkills() = default;
};
