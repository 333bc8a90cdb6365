# Sources of the lookup-table classes, relative to flow/.
set(kv_flow_lookup_sources
  lookup/LookupClassMap.cpp)
