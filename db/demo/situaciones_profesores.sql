-- The default situation of a teacher in a newly assigned subject, beside the campus's own two.
INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES ('TIT', 'TITULAR');
