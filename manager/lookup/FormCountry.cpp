/*
 * Supplies the countries lookup page with its captions, command id and COM classes; the list
 * handling itself is inherited from CLookupForm.
 */
#include "manager/lookup/FormCountry.h"

#include "flow/NLFlow.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/SynonymLookupTable.h"

namespace {

// The search pages keep no list of countries: no change flag.
const LookupTableInfo kInfo = {
    "CFormCountry",
    "FormCountry",
    "CreateInstance(__uuidof(CountryObj))",
    "CreateInstance(__uuidof(CountrySynonymObj))",
    // "Countries", "Synonyms"; "Country", "Synonyms"
    {str::kCountries, str::kSynonyms, str::kCountry, str::kSynonyms, LookupWords::CaptionStyle::Country},
    cmd::kCountries,
    nullptr,
};

}  // namespace

// The three interface types, the two class ids and the synonym getter must belong together: the
// getter ties a country to its own synonyms.
CFormCountry::CFormCountry(QWidget* parent)
    : CLookupForm(std::make_unique<CSynonymLookupTable<ICountrys, ICountry, ICountrySynonym>>(
                      kInfo, g_pICountrys, CLSID_CountryObj, CLSID_CountrySynonymObj, &ICountry::get_CountrySynonyms),
                  parent) {}
