-- The texts of received mail are kept to 4 MiB (4,194,304 bytes) each: a
-- candidate's resume text (the letter) and attachment text, and an inbox
-- entry's letter. The mail server cuts longer ones at a character boundary,
-- as it cuts the converted text of an attachment, and the database refuses
-- them whoever writes them, so that no client stores, or loads, a text of
-- hundreds of megabytes.
--
-- Texts stored before are cut the same way first: a longer one can only have
-- come from such a letter or from a client, the message or the document it
-- came from is still kept whole (the inbox entry's file, the candidate's
-- resume file) where there was one, and a row holding it could otherwise no
-- longer be saved at all, since the bound holds for every new version of a
-- row. The cut works on the bytes, so that it takes the same time however
-- long the text is.
CREATE FUNCTION pg_temp.kv_cut_to_bytes(p_value text, p_bytes int) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_bytes bytea := convert_to(p_value, 'UTF8');
  v_cut int := p_bytes;
BEGIN
  IF octet_length(v_bytes) <= p_bytes THEN
    RETURN p_value;
  END IF;
  -- Back to the first byte of the character the byte after the cut continues.
  WHILE v_cut > 0 AND get_byte(v_bytes, v_cut) BETWEEN 128 AND 191 LOOP
    v_cut := v_cut - 1;
  END LOOP;
  RETURN convert_from(substring(v_bytes FROM 1 FOR v_cut), 'UTF8');
END $$;

UPDATE candidate SET resume_text = pg_temp.kv_cut_to_bytes(resume_text, 4194304)
  WHERE octet_length(resume_text) > 4194304;
UPDATE candidate SET attach_text = pg_temp.kv_cut_to_bytes(attach_text, 4194304)
  WHERE octet_length(attach_text) > 4194304;
UPDATE inbox SET letter = pg_temp.kv_cut_to_bytes(letter, 4194304) WHERE octet_length(letter) > 4194304;
DROP FUNCTION pg_temp.kv_cut_to_bytes(text, int);

ALTER TABLE candidate
  ADD CONSTRAINT candidate_resume_text_bound CHECK (octet_length(resume_text) <= 4194304),
  ADD CONSTRAINT candidate_attach_text_bound CHECK (octet_length(attach_text) <= 4194304);
ALTER TABLE inbox ADD CONSTRAINT inbox_letter_bound CHECK (octet_length(letter) <= 4194304);

-- What one sender put into the Inbox in the last 24 hours: the bytes of the
-- messages its entries keep. The mail server bounds it per sender (the
-- address, whatever the name beside it).
CREATE INDEX inbox_sender_received ON inbox (kv_bare_address(from1::text), received);

CREATE FUNCTION msp_SInboxSenderBytes(p_from text, OUT l_bytes float8)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(octet_length(f.file_body)), 0)::float8
    FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id
   WHERE kv_bare_address(i.from1::text) = kv_bare_address(p_from)
     AND i.received > localtimestamp - interval '1 day'
$$;
