# Writes the two scripts of the site that know its other files, once those are in the site's folder:
#   cmake -DSITE=<folder> -DTEMPLATES=<folder of loading.js.in and service-worker.js.in>
#         -DFILES=<the site's files, comma-separated> -DCOUNTED=<those the loading bar counts> -P site_scripts.cmake
# loading.js learns the size of each file whose bytes its bar counts. service-worker.js learns the site's files, itself
# left out, and their version: a hash of their names and contents, so that every change of the site is a new worker,
# which the browser takes in place of the old one.
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" COUNTED "${COUNTED}")

set(sizes "")
foreach(file IN LISTS COUNTED)
  file(SIZE ${SITE}/${file} size)
  list(APPEND sizes "\"${file}\": ${size}")
endforeach()
list(JOIN sizes ", " LOADED_SIZES)
configure_file(${TEMPLATES}/loading.js.in ${SITE}/loading.js @ONLY)

set(digests "")
set(names "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND names "\"${file}\"")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
configure_file(${TEMPLATES}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
