#!/bin/sh
# The tests' browser: fetch the authorization URL and follow the redirect to the program's
# loopback address, as a browser does once the user has agreed. Bounded by curl's time limit.
exec curl --silent --show-error --location --max-time 20 --output /dev/null "$1"
