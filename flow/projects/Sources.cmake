# Sources of the project, user, message and saved-search classes, relative to flow/.
set(kv_flow_project_sources
  projects/Clients.cpp
  projects/Emails.cpp
  projects/IndustryLinks.cpp
  projects/MailPassword.cpp
  projects/MailPatterns.cpp
  projects/Messages.cpp
  projects/ParameterList.cpp
  projects/Project.cpp
  projects/ProjectClassMap.cpp
  projects/Projects.cpp
  projects/RowValues.cpp
  projects/SaveSteps.cpp
  projects/SecLinks.cpp
  projects/User.cpp
  projects/Users.cpp)
