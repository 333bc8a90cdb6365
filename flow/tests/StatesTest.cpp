// States with their locations and area codes; ZIP codes are five-character
// texts.

#include "LookupTest.h"

namespace {

class StatesTest : public LookupTest {
 protected:
  // New York (1) with two locations and two area codes, Massachusetts (2)
  // with none.
  void AddSampleStates() {
    // The ids are fixed so that the locations and area codes below can refer to their state, and
    // so that tests can name state 1 directly.
    Sql("INSERT INTO state (id, full_name, short_name) VALUES (1, 'New York', 'NY'), (2, 'Massachusetts', 'MA')");
    // 00501 is there for its leading zeros, which would be lost if the code passed through a
    // number anywhere.
    Sql("INSERT INTO location (state_id, name, zip_code) VALUES (1, 'New York', '10001'), (1, 'Holtsville', '00501')");
    Sql("INSERT INTO area (state_id, area_code) VALUES (1, '212'), (1, '646')");
  }
  ComPtr<IStates> Load() {
    auto states = Create<IStates>(CLSID_StatesObj);
    EXPECT_EQ(states->Init(), S_OK) << LastError();
    return states;
  }
  ComPtr<ILocations> LocationsOf(IState& state) { return ListOf<ILocations>(state, &IState::get_Locations); }
  ComPtr<IAreas> AreasOf(IState& state) { return ListOf<IAreas>(state, &IState::get_Areas); }
  // A space goes before each code except the first, so an empty code still leaves its mark: the
  // codes "99950" and "" give "99950 " with a space at the end.
  std::string Zips(ILocations& locations) {
    std::string text;
    for (LONG i = 0; i < CountOf(locations); ++i)
      text += (i ? " " : "") + Text(*At<ILocation>(locations, i).Get(), &ILocation::get_ZipCode);
    return text;
  }
  // A new state with one new area code and one new location, marked to save both.
  ComPtr<IState> NewState(IStates& states, const std::string& zip) {
    // The area codes and the locations each have their own mark on the state, and both are set
    // here. The state returned is the one in the list, so a test can read its id and flags after
    // the save.
    auto state = Create<IState>(CLSID_StateObj);
    state->put_New(1);
    state->put_FullName(Bstr("Florida"));
    state->put_ShortName(Bstr("FL"));
    AreasOf(*state.Get())->Add(NewRecord<IArea>(CLSID_AreaObj, "305").Get());
    state->put_ChangedAreas(1);
    auto location = NewRecord<ILocation>(CLSID_LocationObj, "Miami");
    location->put_ZipCode(Bstr(zip));
    LocationsOf(*state.Get())->Add(location.Get());
    state->put_ChanchedChild(1);
    states.Add(state.Get());
    return state;
  }
};

TEST_F(StatesTest, AStateLoadsWithItsLocationsAndItsAreaCodes) {
  AddSampleStates();
  auto states = Load();
  // The second area code goes from the table after the load but before anyone asks for the list.
  // That both codes are still seen below proves they came with Init.
  Sql("DELETE FROM area WHERE area_code = '646'");  // read with the states already
  ASSERT_EQ(CountOf(*states.Get()), 2);
  auto newYork = At<IState>(*states.Get(), 0);
  EXPECT_EQ(Text(*newYork.Get(), &IState::get_FullName) + "/" + Text(*newYork.Get(), &IState::get_ShortName),
            "New York/NY");
  // The names of a state are in FullName and ShortName; the Name that the records share stays
  // empty.
  EXPECT_EQ(Text(*newYork.Get(), &IState::get_Name), "");
  auto locations = LocationsOf(*newYork.Get());
  EXPECT_EQ(Contents<ILocation>(*locations.Get()), "New York Holtsville");
  EXPECT_EQ(Zips(*locations.Get()), "10001 00501");
  EXPECT_EQ(Get<LONG>(*At<ILocation>(*locations.Get(), 1).Get(), &ILocation::get_Item), 1);
  auto areas = AreasOf(*newYork.Get());
  EXPECT_EQ(Contents<IArea>(*areas.Get()), "212 646");
  EXPECT_EQ(Get<LONG>(*At<IArea>(*areas.Get(), 1).Get(), &IArea::get_Item), 1);
  // Compares the pointers, not the contents. Callers add to the list they get, as NewState does,
  // and a new list on each read would lose those additions.
  EXPECT_EQ(AreasOf(*newYork.Get()), areas);  // the same list on every read
  auto massachusetts = At<IState>(*states.Get(), 1);
  // A state without children gives empty lists that can be counted, not a failure.
  EXPECT_EQ(CountOf(*LocationsOf(*massachusetts.Get()).Get()) + CountOf(*AreasOf(*massachusetts.Get()).Get()), 0);

  ASSERT_EQ(states->Init(), S_OK);  // a reload replaces the states
  EXPECT_EQ(CountOf(*states.Get()), 2);
  // Only now does the deletion of 646 show, since Init has read the table again.
  EXPECT_EQ(Contents<IArea>(*AreasOf(*At<IState>(*states.Get(), 0).Get()).Get()), "212");

  // A state made otherwise reads its area codes on the first read, once.
  auto made = Create<IState>(CLSID_StateObj);
  // The id alone is enough for the area codes to be read. The row is deleted after the first read,
  // so the second can answer "212" only from what is already held.
  made->put_Id(1);
  auto read = AreasOf(*made.Get());
  EXPECT_EQ(Contents<IArea>(*read.Get()), "212");
  Sql("DELETE FROM area");
  EXPECT_EQ(Contents<IArea>(*AreasOf(*made.Get()).Get()), "212");
}

TEST_F(StatesTest, ZipCodesAreFiveCharacterTexts) {
  AddSampleStates();
  auto states = Load();
  auto newYork = At<IState>(*states.Get(), 0);
  auto locations = LocationsOf(*newYork.Get());
  // Covers a plain code, one with a leading zero, a high one and the empty text, which is accepted
  // as a location without a ZIP code.
  for (const char* zip : {"90210", "02134", "99950", ""}) {
    auto location = NewRecord<ILocation>(CLSID_LocationObj, std::string("Place ") + zip);
    location->put_ZipCode(Bstr(zip));
    locations->Add(location.Get());
  }
  // The additions to the list do not mark the state by themselves here; the test sets the mark
  // before saving, as NewState does.
  newYork->put_ChanchedChild(1);
  ASSERT_EQ(states->UpdateItem(0), S_OK) << LastError();

  auto all = Create<ILocations>(CLSID_LocationsObj);
  ASSERT_EQ(all->Init(), S_OK) << LastError();
  // Read back by a separate collection straight from the database, so the texts are those stored
  // and not those still in memory. The space at the end belongs to the empty code.
  EXPECT_EQ(Zips(*all.Get()), "10001 00501 90210 02134 99950 ");
  auto holtsville = At<ILocation>(*all.Get(), 1);
  EXPECT_EQ(Text(*holtsville.Get(), &ILocation::get_ParseName), "NY,Holtsville");
  EXPECT_EQ(Text(*holtsville.Get(), &ILocation::get_ShortName), "NY");
  EXPECT_EQ(Get<LONG>(*holtsville.Get(), &ILocation::get_State), 1);
  EXPECT_EQ(Get<LONG>(*holtsville.Get(), &ILocation::get_Mark), 0);

  // What is no ZIP code is refused, and the location stays to be saved.
  for (const char* zip : {"2134", "9021O", "902101", "90 21"}) {
    auto location = NewRecord<ILocation>(CLSID_LocationObj, "Nowhere");
    location->put_ZipCode(Bstr(zip));
    auto single = Create<ILocations>(CLSID_LocationsObj);
    single->Add(location.Get());
    EXPECT_EQ(single->Update(1), E_FAIL) << zip;
    EXPECT_NE(LastError().find("zip_code"), std::string::npos) << zip;
    // The first flag is the mark for a new record. It must outlast the refused save, or a
    // corrected location would not be inserted on the next try.
    EXPECT_EQ(Flags(*location.Get()), "1 0 0 0") << zip;
  }
  // The two sample locations and the four accepted ones; none of the refused ones left a row.
  EXPECT_EQ(Count("location"), "6");
}

TEST_F(StatesTest, ANewStateIsSavedWithItsAreaCodesAndLocationsOnce) {
  struct Case {
    const char* label;
    HRESULT (*save)(IStates&);
  };
  const Case cases[] = {
      {"UpdateItem", [](IStates& states) { return states.UpdateItem(0); }},
      {"Update", [](IStates& states) { return states.Update(); }},
  };
  for (const Case& c : cases) {
    // Both ways of saving begin with empty tables, so the counts below belong to the current case
    // alone.
    Sql("TRUNCATE state, area, location");
    auto states = Create<IStates>(CLSID_StatesObj);
    auto state = NewState(*states.Get(), "33101");
    ASSERT_EQ(c.save(*states.Get()), S_OK) << c.label << ": " << LastError();
    LONG id = IdOf(*state.Get());
    EXPECT_GT(id, 0) << c.label;
    EXPECT_EQ(Flags(*state.Get()) + " " + std::to_string(Get<LONG>(*state.Get(), &IState::get_ChangedAreas)),
              "0 0 0 0 0")
        << c.label;
    // One area joined with one location gives 1 only if both rows carry the new state's id; with
    // either missing or under another id the count would be 0.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM area a JOIN location l USING (state_id) WHERE state_id = " + std::to_string(id)),
        "1")
        << c.label;
    // With all marks cleared by the first save, the second has nothing to write. A mark left set
    // would show up as a second row.
    ASSERT_EQ(c.save(*states.Get()), S_OK) << c.label;
    // Count returns text, so the sum is a joining of digits: "111" is one row in each table, not a
    // total.
    EXPECT_EQ(Count("state") + Count("area") + Count("location"), "111") << c.label;
  }

  auto state = At<IState>(*Load().Get(), 0);
  state->put_Del(1);
  auto states = Create<IStates>(CLSID_StatesObj);
  states->Add(state.Get());
  ASSERT_EQ(states->Update(), S_OK) << LastError();
  // Only the state was marked for deletion, yet its area code and location must be gone with it.
  EXPECT_EQ(Count("state") + Count("area") + Count("location"), "000");
}

TEST_F(StatesTest, AFailedLocationSaveStopsTheStateWithItsFlagsSet) {
  auto states = Create<IStates>(CLSID_StatesObj);
  // Four digits, so the state can be stored but its location is refused, which stops the save in
  // the middle.
  auto state = NewState(*states.Get(), "3310");
  EXPECT_EQ(states->UpdateItem(0), E_FAIL);
  EXPECT_NE(LastError().find("location_zip_code_check"), std::string::npos) << LastError();
  EXPECT_GT(IdOf(*state.Get()), 0);  // the state itself is stored
  // The mark for new is already cleared, so a retry does not insert the state twice. The last flag
  // remains set, as does the one for the area codes, so the retry still knows what is left to
  // save.
  EXPECT_EQ(Flags(*state.Get()), "0 0 0 1");
  EXPECT_EQ(Get<LONG>(*state.Get(), &IState::get_ChangedAreas), 1);
  EXPECT_EQ(Count("area") + Count("location"), "00");

  // Only the ZIP code is corrected and no mark is set again: the retry works from the flags the
  // failure left behind. A single state row afterwards shows that the stored one was used again.
  At<ILocation>(*LocationsOf(*state.Get()).Get(), 0)->put_ZipCode(Bstr("33101"));
  ASSERT_EQ(states->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(Count("state") + Count("area") + Count("location"), "111");
}

// Every save of a record that a procedure answers without an id fails, and
// the record stays new with no id.
TEST_F(StatesTest, AnInsertWithoutAnIdFailsInEveryList) {
  Sql("INSERT INTO state (id, full_name, short_name) VALUES (1, 'New York', 'NY')");
  // The signature has to match the procedure it replaces. The save function hands its record out
  // through the shared interface, which lets one loop check four kinds of record and keeps the
  // record alive after its list is gone.
  struct Case {
    const char* signature;
    std::function<HRESULT(ComPtr<IRecordShape>&)> save;
  };
  const Case cases[] = {
      {"msp_IUStates(p_id int, p_full_name text, p_short_name text, OUT idret int)",
       [](ComPtr<IRecordShape>& record) {
         auto states = Create<IStates>(CLSID_StatesObj);
         auto state = NewRecord<IState>(CLSID_StateObj, "");
         states->Add(state.Get());
         record = state;
         return states->Update();
       }},
      {"msp_IUArea(p_id int, p_state int, p_name text, OUT idret int)",
       [](ComPtr<IRecordShape>& record) {
         auto areas = Create<IAreas>(CLSID_AreasObj);
         auto area = NewRecord<IArea>(CLSID_AreaObj, "212");
         areas->Add(area.Get());
         record = area;
         return areas->Update(1);
       }},
      {"msp_IULocation2(p_id int, p_state int, p_name text, p_zip_code text, OUT idret int)",
       [](ComPtr<IRecordShape>& record) {
         auto locations = Create<ILocations>(CLSID_LocationsObj);
         auto location = NewRecord<ILocation>(CLSID_LocationObj, "Albany");
         locations->Add(location.Get());
         record = location;
         return locations->Update(1);
       }},
      {"msp_IUIndustry(p_id int, p_name text, p_status int, OUT idret int)",
       [](ComPtr<IRecordShape>& record) {
         auto industries = Create<IIndustrys>(CLSID_IndustrysObj);
         auto industry = NewRecord<IIndustry>(CLSID_IndustryObj, "Mining");
         industries->Add(industry.Get());
         record = industry;
         return industries->Update();
       }},
  };
  for (const Case& c : cases) {
    ReplaceProcedure(c.signature, "", "idret := 0;");
    ComPtr<IRecordShape> record;
    EXPECT_EQ(c.save(record), E_FAIL) << c.signature;
    // The name is the signature up to its bracket: "msp_IUArea(p_id int, ..." gives "msp_IUArea",
    // the form the error text uses.
    std::string procedure = std::string(c.signature).substr(0, std::string(c.signature).find('('));
    EXPECT_EQ(LastError(), "Failed function " + procedure + ".");
    EXPECT_EQ(IdOf(*record.Get()), -1) << procedure;
    EXPECT_EQ(Flags(*record.Get()).substr(0, 1), "1") << procedure;
  }
}

}  // namespace
