# Sources of the project, user, message and saved-search classes, relative to flow/.
set(kv_flow_project_sources
  projects/ProjectClassMap.cpp)
