-- The passwords of the projects' mail accounts are written by the clients
-- and read only by a session trusted without a logon (KVServer presents
-- them to the mail servers). An empty password sent with a change keeps the
-- stored one.

-- Whether this session may read the mail passwords of projects.
CREATE FUNCTION kv_reads_mail_secrets() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT kv_caller_user() = 0
$$;

-- The projects with their SMTP password for those who may read it (asked
-- once, in a subquery, not for every row).
CREATE FUNCTION kv_project_rows() RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT r.id, r."Name", r."SiteList", r."ClientName", r."PostText", r."status", r."OwnerId", r."ClientId", r."date",
         r."SMTPServer", r."SMTPLogin", r."ManagerName",
         CASE WHEN (SELECT kv_reads_mail_secrets()) THEN r."SMTPPassword" ELSE '' END, r."SMTPport"
    FROM project_row r
$$;

CREATE OR REPLACE FUNCTION msp_SProjectManager(p_owner int, p_level int, p_status int) RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT r.* FROM kv_project_rows() r
   WHERE (p_status = 4 OR (p_status = 1 AND r."status" = 0) OR (p_status = 2 AND r."status" = 1))
     AND (p_level = 0 OR (p_level IN (1, 2) AND r.id IN (SELECT kv_user_projects(p_owner))))
   ORDER BY r."Name", r.id
$$;

CREATE OR REPLACE FUNCTION msp_SProjectManagerId(p_id int) RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_project_rows() WHERE id = p_id
$$;

CREATE OR REPLACE FUNCTION msp_SvProjectEmailList(p_project int)
RETURNS TABLE ("id" int, "EmailId" int, "PopPort" smallint, "EmailAddress" text, "PopServer" text, "PopLogin" text,
               "PopPassword" text, "ssl" boolean)
LANGUAGE sql STABLE AS $$
  SELECT m.id, m.id, m.pop_port, m.email::text, m.pop_server, m.pop_login,
         CASE WHEN (SELECT kv_reads_mail_secrets()) THEN m.pop_password ELSE '' END, m.ssl
    FROM project_mailbox m
   WHERE m.project_id = p_project ORDER BY m.id
$$;

ALTER FUNCTION msp_IUProject(int, text, timestamp, int, int, text, text, text, int, int, text, text)
  RENAME TO kv_save_project;

CREATE FUNCTION msp_IUProject(p_id int, p_name text, p_start timestamp, p_status int, p_owner int,
                              p_smtp_server text, p_smtp_login text, p_smtp_password text, p_smtp_port int,
                              p_client int, p_post_text text, p_site_list text, OUT idret int)
LANGUAGE sql AS $$
  SELECT kv_save_project(
    p_id, p_name, p_start, p_status, p_owner, p_smtp_server, p_smtp_login,
    coalesce(nullif(p_smtp_password, ''), (SELECT p.smtp_password FROM project p WHERE p.id = p_id AND p_id > 0)),
    p_smtp_port, p_client, p_post_text, p_site_list)
$$;

ALTER FUNCTION msp_IUEmail(int, int, text, text, text, text, int, int) RENAME TO kv_save_mailbox;

CREATE FUNCTION msp_IUEmail(p_email_id int, p_project int, p_email text, p_pop_login text, p_password text,
                            p_pop_server text, p_pop_port int, p_ssl int, OUT idret int)
LANGUAGE sql AS $$
  SELECT kv_save_mailbox(
    p_email_id, p_project, p_email, p_pop_login,
    coalesce(nullif(p_password, ''),
             (SELECT m.pop_password FROM project_mailbox m WHERE m.id = p_email_id AND p_email_id > 0)),
    p_pop_server, p_pop_port, p_ssl)
$$;
