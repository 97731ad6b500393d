// The reply of the IP-to-country lookup, read from JSON by member name.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/JsonFields.h"

// Members that the reply leaves out or sends as null keep the defaults below, so empty text or 0
// can mean "not told" as well as a real value.
struct IpLocation {
  std::string status;
  std::string country;
  std::string countryCode;
  std::string region;
  std::string regionName;
  std::string city;
  std::string zip;
  float lat = 0;
  float lon = 0;
  std::string timezone;
  std::string isp;
  std::string org;
  std::string _as;
  std::string query;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("country", country);
    f("countryCode", countryCode);
    f("region", region);
    f("regionName", regionName);
    f("city", city);
    f("zip", zip);
    f("lat", lat);
    f("lon", lon);
    f("timezone", timezone);
    f("isp", isp);
    f("org", org);
    f("_as", _as);
    f("query", query);
  }
};

// Lets nlohmann convert the type directly, as in json.get<IpLocation>(); JSON that is not an
// object leaves the record as it was.
JSON_FIELDS_RECORD(IpLocation)
